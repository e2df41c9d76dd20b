// Where the shim tells the linker to find libgcc and the C library: as the target's own compiler
// names them for the target's processor, asked through the real compilers of this machine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "shim_target.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The folder of a library as the compiler names it, "-L" in front; empty when it names none.
std::string FolderOption(const std::string& question) {
    platform::ProcessResult answer = platform::RunCaptured(question, "", 4096);
    EXPECT_TRUE(answer.started && answer.exitCode == 0) << question;
    std::string path = answer.output.substr(0, answer.output.find_first_of("\r\n"));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : "-L" + path.substr(0, slash);
}

// The machine's own linker searches the machine's C library itself: the one folder is libgcc's.
TEST(ShimLibraryFoldersTest, TheMachinesOwnToolsGetTheFolderOfLibgccAlone) {
    EXPECT_THAT(LibraryFolderOptions(ShimTarget{}),
                ElementsAre(FolderOption("gcc -print-libgcc-file-name")));
}

// A cross linker knows only the libraries of its default processor: the folders are those of
// the target's processor options (Thumb code for a Cortex-M3), one option per folder.
TEST(ShimLibraryFoldersTest, ACrossTargetGetsTheFoldersOfItsProcessor) {
    const ShimTarget target{"arm-none-eabi-", {"-mcpu=cortex-m3", "-mthumb"}};
    const std::vector<std::string> options = LibraryFolderOptions(target);
    const std::string compiler = "arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -print-file-name=";
    EXPECT_THAT(options, ElementsAre(FolderOption(compiler + "libgcc.a"),
                                     FolderOption(compiler + "libc.a")));
    EXPECT_EQ(FolderOption(compiler + "libm.a"), options.back());
    EXPECT_EQ(FolderOption(compiler + "libnosys.a"), options.back());
    for (const std::string& option : options) {
        EXPECT_THAT(option, HasSubstr("/thumb/v7-m/"));
        EXPECT_THAT(option, Not(HasSubstr("x86_64")));
    }
}

}  // namespace
