/*
 * Checks that a filter written with bars becomes the list the Windows file dialogs take, with a
 * zero after each part and one more at the end, whether two, one or no bars close it.
 */
#include "platform/win32/file_filter.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

struct FilterCase {
    const char* given;
    std::string expected;
};

class FileFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTest, BecomesZeroSeparatedWithTwoZerosAtTheEnd) {
    EXPECT_EQ(platform::win32::NulSeparatedFilter(GetParam().given), GetParam().expected);
}

// The s suffix keeps the zeros inside the expected strings; a plain literal would end at the
// first. An empty filter stays empty and gets no closing zeros.
INSTANTIATE_TEST_SUITE_P(
    Filters, FileFilterTest,
    ::testing::Values(FilterCase{"All Files (*.*)|*.*||", "All Files (*.*)\0*.*\0\0"s},
                      FilterCase{"All Files (*.*)|*.*|", "All Files (*.*)\0*.*\0\0"s},
                      FilterCase{"All Files (*.*)|*.*", "All Files (*.*)\0*.*\0\0"s},
                      FilterCase{
                          "Executables (*.exe; *.bat)|*.exe;*.bat|All Files (*.*)|*.*||",
                          "Executables (*.exe; *.bat)\0*.exe;*.bat\0All Files (*.*)\0*.*\0\0"s},
                      FilterCase{"", ""s}));

}  // namespace
