// Dynamic libraries, and the paths of the executable and of loaded modules.
#include <gtest/gtest.h>

#include "platform/child_program.h"
#include "platform/platform.h"
#include "platform/test_folder.h"

namespace {

// One test passes this bare name to the loader, the others use the full path from LibraryPath().
const char kLibraryName[] = "platform_testlib.dll";
// The symbol is looked up by this exact text, so the library has to export it without C++ name
// mangling.
const char kFunction[] = "platform_testlib_answer";

std::string LibraryPath() {
    return platform_test::TestBinFolder() + "\\" + kLibraryName;
}

using Answer = int (*)(int);

// Closes a library at the end of a test.
class OpenedLibrary {
public:
    // A failed open leaves a null handle here, so each test checks Get() before it uses the
    // library.
    explicit OpenedLibrary(const std::string& path) : handle_(platform::OpenLibrary(path)) {}
    // Closing a null handle has no effect, so a failed open needs no special case.
    ~OpenedLibrary() { platform::CloseLibrary(handle_); }
    // A copy would close the same handle twice.
    OpenedLibrary(const OpenedLibrary&) = delete;
    OpenedLibrary& operator=(const OpenedLibrary&) = delete;

    platform::LibraryHandle Get() const { return handle_; }

private:
    platform::LibraryHandle handle_;
};

TEST(Library, LoadsByPathAndFindsTheExport) {
    OpenedLibrary library(LibraryPath());
    ASSERT_NE(library.Get(), nullptr) << LibraryPath();
    // FindSymbol gives an untyped address, and the cast must match the real signature. The pointer
    // may be called only while the library stays open.
    const auto answer = reinterpret_cast<Answer>(platform::FindSymbol(library.Get(), kFunction));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(20), 41);
    EXPECT_EQ(platform::FindSymbol(library.Get(), "platform_testlib_missing"), nullptr);
}

TEST(Library, ABareNameIsFoundBesideTheExecutable) {
    platform_test::TestFolder elsewhere;
    const std::string saved = platform::CurrentFolder();
    // The current folder is moved to a fresh one without the library, so a search there cannot be
    // what finds it.
    ASSERT_TRUE(platform::SetCurrentFolder(elsewhere.Path()));
    OpenedLibrary library(kLibraryName);
    // Restored before the ASSERT below, which would otherwise return from the test with the folder
    // still changed.
    platform::SetCurrentFolder(saved);
    ASSERT_NE(library.Get(), nullptr);
    EXPECT_NE(platform::FindSymbol(library.Get(), kFunction), nullptr);
}

TEST(Library, WhatIsNoLibraryGivesNull) {
    platform_test::TestFolder folder;
    // Three kinds of failure are covered: a file that is no library, a missing file and an empty
    // path. Each must give null both with and without the optional reason.
    ASSERT_TRUE(platform::WriteWholeFile(folder / "fake.dll", "not a library at all"));
    EXPECT_EQ(platform::OpenLibrary(folder / "fake.dll"), nullptr);
    EXPECT_EQ(platform::OpenLibrary(folder / "missing.dll"), nullptr);
    EXPECT_EQ(platform::OpenLibrary(""), nullptr);
    for (const std::string& path : {folder / "fake.dll", folder / "missing.dll", std::string()}) {
        std::string why;
        EXPECT_EQ(platform::OpenLibrary(path, &why), nullptr);
        EXPECT_FALSE(why.empty()) << path << ": the system's reason comes with the failure";
    }
    EXPECT_EQ(platform::FindSymbol(nullptr, kFunction), nullptr);
    platform::CloseLibrary(nullptr);  // no effect
}

TEST(ExecutablePath, NamesTheRunningTestProgram) {
    const std::string executable = platform::ExecutablePath();
    const std::string name = std::string("platform_tests") + platform_test::kExeSuffix;
    // Strictly greater, because the substr below starts at the size difference minus one. With
    // equal sizes that would wrap around to a huge position.
    ASSERT_GT(executable.size(), name.size());
    // One character more than the name is compared, the backslash, so a program whose name merely
    // ends like this one does not match.
    EXPECT_EQ(executable.substr(executable.size() - name.size() - 1), "\\" + name);
    EXPECT_TRUE(platform::IsFile(executable));
    EXPECT_EQ(platform::FullPath(executable), executable) << "a full path";
}

// Exists only for its address, which lies inside the test program itself.
void FunctionOfTheExecutable() {}

TEST(ModulePath, NamesTheModuleThatHoldsAnAddress) {
    OpenedLibrary library(LibraryPath());
    ASSERT_NE(library.Get(), nullptr);
    const void* function = platform::FindSymbol(library.Get(), kFunction);
    ASSERT_NE(function, nullptr);
    // The expected path goes through FullPath because ModulePath gives the full form, whatever
    // spelling the library was opened with.
    EXPECT_EQ(platform::ModulePath(function), platform::FullPath(LibraryPath()));
    EXPECT_EQ(platform::ModulePath(reinterpret_cast<const void*>(&FunctionOfTheExecutable)),
              platform::ExecutablePath());
}

TEST(ModulePath, EmptyForAnAddressOutsideEveryModule) {
    // A local variable lives on the stack, which belongs to no module. Made static, it would lie
    // in the executable's own image and the test would fail.
    const int local = 0;
    EXPECT_EQ(platform::ModulePath(&local), "");
}

}  // namespace
