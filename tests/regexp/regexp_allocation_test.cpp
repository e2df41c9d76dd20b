// The engine allocates nothing while it compiles, searches or substitutes: this test program
// counts every allocation through the global operator new and the C allocator is left alone.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "regexp/regexp_fixture.h"

namespace {

// The array form of operator new forwards to the single one, so each request adds one here.
// Deleting leaves the count alone: a difference between two readings counts requests, not live
// blocks.
int g_allocations = 0;

// Out of line, so that the compiler does not pair a new-expression with free().
[[gnu::noinline]] void Release(void* p) noexcept {
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would be mistaken for exhausted memory, so a request for no
    // bytes asks for one.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

namespace {

TEST_F(RegExpTest, CompilingAndMatchingAllocateNothing) {
    const std::string text(100000, 'a');
    const std::string tooLong(3000, 'a');
    const TextCharSource source(text.data(), static_cast<int>(text.size()));
    const int length = static_cast<int>(text.size());
    auto compiles = [this](const char* pattern, bool caseSensitive, bool plainParentheses) {
        return re.Compile(pattern, static_cast<int>(std::strlen(pattern)), caseSensitive,
                          plainParentheses) == nullptr;
    };
    char output[64];
    // Outcomes are stored in a plain array and asserted only after the second reading of the
    // counter, because an assertion could allocate by itself.
    bool results[2][10] = {};

    const int before = g_allocations;
    for (int pass = 0; pass < 2; ++pass) {
        const bool caseSensitive = pass == 0;
        bool* r = results[pass];
        r[0] = compiles("^\\(a*\\)\\(b*\\)x", caseSensitive, false);
        r[1] = !re.Execute(source, 0, length);
        r[2] = compiles("\\<a+\\>", caseSensitive, false);
        r[3] = re.Execute(source, 0, length);
        // The match is the whole text, so "<&>" would need 100002 characters plus a terminator;
        // the 64-byte buffer makes the substitution fail.
        r[4] = !re.Substitute(source, "<&>", output, sizeof output);
        r[5] = compiles("a(a)", caseSensitive, true);
        // Group 1 is the second "a", which gives "<a>". The steps after it only compile, so the
        // text left by the second pass is still there for the last check.
        r[6] =
            re.Execute(source, 0, length) && re.Substitute(source, "<\\1>", output, sizeof output);
        r[7] = !compiles("[abc", caseSensitive, true);
        r[8] = !compiles("((a)", caseSensitive, true);
        r[9] = re.Compile(tooLong.data(), 3000, caseSensitive, true) != nullptr;
    }
    const int allocations = g_allocations - before;

    EXPECT_EQ(allocations, 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (int step = 0; step < 10; ++step) {
            EXPECT_TRUE(results[pass][step]) << "pass " << pass << " step " << step;
        }
    }
    EXPECT_STREQ(output, "<a>");
}

}  // namespace
