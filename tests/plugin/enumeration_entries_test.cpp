#include "support/plugin_fixture.h"

#include "platform/platform.h"

namespace {

using EnumerationTest = PluginTest;

// Collects paths until the entry returns 0. The loop passes restart 1 on the first call and 0
// afterwards, because a constant 1 would deliver the first path again and again.
std::vector<std::string> AllDependencies(PluginInterface* table, const std::string& source) {
    std::vector<std::string> paths;
    char buffer[300];
    for (int restart = 1; table->NextDependency(source.c_str(), buffer, sizeof buffer, restart);
         restart = 0) {
        paths.emplace_back(buffer);
    }
    return paths;
}

// The size is a parameter so that a test can make the buffer too small; the vector has exactly
// that many bytes.
std::vector<std::string> AllIncludeFolders(PluginInterface* table, int size = 300) {
    std::vector<std::string> folders;
    std::vector<char> buffer(size);
    for (int restart = 1; table->NextIncludeFolder(buffer.data(), size, restart); restart = 0) {
        folders.emplace_back(buffer.data());
    }
    return folders;
}

TEST_F(EnumerationTest, DependenciesOfARecordedSourceComeOneByOne) {
    std::string a = host.folder + "\\a.h", b = host.folder + "\\b.h", c = host.folder + "\\c.h";
    // The files must exist on disk, since the enumeration ends at the first one that is missing.
    for (const std::string& path : {a, b, c}) {
        ASSERT_TRUE(platform::WriteWholeFile(path, ""));
    }
    TheApp().build.headers["c:\\p\\main.c"] = {a, b, c};
    EXPECT_EQ(AllDependencies(table, "c:\\p\\main.c"), (std::vector<std::string>{a, b, c}));
    EXPECT_TRUE(AllDependencies(table, "c:\\p\\other.c").empty());
}

// The build records prerequisites as the compiler names them: relative to the project folder,
// where it runs, while the current folder is the host's.
TEST_F(EnumerationTest, RelativeDependenciesAreFoundBelowTheProjectFolder) {
    ASSERT_TRUE(platform::MakeFolder(host.folder + "\\inc"));
    ASSERT_TRUE(platform::WriteWholeFile(host.folder + "\\inc\\a.h", ""));
    // From here inc\a.h can no longer be reached through the current folder. Finding it shows that
    // the lookup uses the project folder, and the path still comes back in its recorded relative
    // form.
    platform::SetCurrentFolder(platform::TempFolder());
    TheApp().build.headers["c:\\p\\main.c"] = {"inc\\a.h"};
    EXPECT_EQ(AllDependencies(table, "c:\\p\\main.c"), (std::vector<std::string>{"inc\\a.h"}));
}

// A prerequisite that cannot be found (a header removed since the compile, or a system header
// named by a path of its own) is given like every other, and the list goes on after it: the host
// stores what it is given, and the missing one makes the source out of date at the next build.
TEST_F(EnumerationTest, AMissingDependencyIsGivenAndNeverEndsTheListNorOverrunsTheBuffer) {
    std::string a = host.folder + "\\a.h", gone = host.folder + "\\b.h";
    ASSERT_TRUE(platform::WriteWholeFile(a, ""));
    const std::string system = "\\usr\\include\\no-such-header.h";
    TheApp().build.headers["k"] = {system, a, gone, "inc\\gone.h", "inc\\z.h"};
    ASSERT_TRUE(platform::MakeFolder(host.folder + "\\inc"));
    ASSERT_TRUE(platform::WriteWholeFile(host.folder + "\\inc\\z.h", ""));
    EXPECT_EQ(AllDependencies(table, "k"),
              (std::vector<std::string>(TheApp().build.headers["k"].begin(),
                                        TheApp().build.headers["k"].end())));
    EXPECT_EQ(AllDependencies(table, "k").size(), 5u);

    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(table->NextDependency("k", small, sizeof small, 1), 1);
    EXPECT_EQ(small[0], '\0');
    EXPECT_EQ(small[1], 'x');
}

TEST_F(EnumerationTest, ContinuationBelongsToTheFileOfTheLastRestart) {
    std::string a = host.folder + "\\a.h";
    ASSERT_TRUE(platform::WriteWholeFile(a, ""));
    // The second path of "one" names no file on disk, but it keeps an entry behind the cursor
    // after the first is delivered.
    TheApp().build.headers["one"] = {a, a + "x"};
    TheApp().build.headers["two"] = {a};
    char buffer[300];
    EXPECT_EQ(table->NextDependency("one", buffer, sizeof buffer, 0), 0);  // no restart yet
    EXPECT_EQ(table->NextDependency("one", buffer, sizeof buffer, 1), 1);
    // The last restart was for "one", so continuing with "two" gives 0 although "two" has an
    // existing file to offer.
    EXPECT_EQ(table->NextDependency("two", buffer, sizeof buffer, 0), 0);
    // The set shrinks between calls: the cursor is checked against what is there now.
    TheApp().build.headers["one"] = {};
    EXPECT_EQ(table->NextDependency("one", buffer, sizeof buffer, 0), 0);
}

TEST_F(EnumerationTest, IncludeFoldersResolveAgainstTheProjectAndSkipMissingOnes) {
    ProjectElement* debug = NewConfiguration("Debug");
    table->OpenProject(host.root, "Debug");
    ASSERT_TRUE(platform::MakeFolder(host.folder + "\\inc"));
    ASSERT_TRUE(platform::MakeFolder(host.folder + "\\asm"));
    // The bar separates folders. Of the pieces here only .\inc exists; .\missing and the empty
    // pieces are skipped without ending the enumeration, so the assembler folder still follows.
    debug->FindChild("VEXA_CParam")->SetAttribute("Inc", ".\\inc|.\\missing||");
    debug->FindChild("VEXA_AsmParam")->SetAttribute("Inc", ".\\asm");
    EXPECT_EQ(AllIncludeFolders(table),
              (std::vector<std::string>{host.folder + "\\inc", host.folder + "\\asm"}));
}

// With the staged installation the toolchain's own header folders follow the project's.
// Under code page 936 the second byte of 奬 is a "\" and that of 億 a "|": folders named with them
// are listed whole.
TEST_F(EnumerationTest, IncludeFoldersNamedWithDoubleByteCharactersComeWhole) {
    ProjectElement* debug = NewConfiguration("Debug");
    table->OpenProject(host.root, "Debug");
    for (const char* name : {"\\奬", "\\億", "\\億\\奬"}) {
        ASSERT_TRUE(platform::MakeFolder(host.folder + name));
    }
    debug->FindChild("VEXA_CParam")->SetAttribute("Inc", ".\\奬|.\\億|");
    debug->FindChild("VEXA_AsmParam")->SetAttribute("Inc", ".\\億\\奬");
    EXPECT_EQ(AllIncludeFolders(table),
              (std::vector<std::string>{host.folder + "\\奬", host.folder + "\\億",
                                        host.folder + "\\億\\奬"}));
}

// With the staged installation the toolchain's own header folders follow the project's.
TEST_F(EnumerationTest, IncludeFoldersEndWithTheToolchainsOwn) {
    std::string stage = StagedPath("");
    info.hostFolder = stage.c_str();
    // Init must run again after the host folder changes, as it is the call that looks for the
    // toolchain.
    ASSERT_EQ(table->Init(&info), 1);
    ProjectElement* debug = NewConfiguration("Debug");
    table->OpenProject(host.root, "Debug");
    ASSERT_TRUE(platform::MakeFolder(host.folder + "\\inc"));
    debug->FindChild("VEXA_CParam")->SetAttribute("Inc", ".\\inc|");
    std::string toolchain = platform::FullPath(stage + "Build\\vexa-elf-gcc");
    EXPECT_EQ(AllIncludeFolders(table),
              (std::vector<std::string>{host.folder + "\\inc", toolchain + "\\mcore-elf\\include",
                                        toolchain + "\\include"}));
}

TEST_F(EnumerationTest, IncludeFolderTooLongForTheBufferGivesAnEmptyText) {
    ProjectElement* debug = NewConfiguration("Debug");
    table->OpenProject(host.root, "Debug");
    ASSERT_TRUE(platform::MakeFolder(host.folder + "\\inc"));
    debug->FindChild("VEXA_CParam")->SetAttribute("Inc", ".\\inc|");
    // With 4 bytes the full path cannot fit, so the one folder is delivered as an empty text. The
    // enumeration then ends normally instead of failing.
    EXPECT_EQ(AllIncludeFolders(table, 4), (std::vector<std::string>{""}));
}

TEST_F(EnumerationTest, IncludeFoldersNeedBothSections) {
    ProjectElement* debug = host.AddConfiguration("Debug");
    // Only the C section is added. Without the assembler section the entry returns 0 on restart
    // and on continuation, and it replaces the old buffer content with an empty text.
    debug->AppendChild(ProjectElement::Create("VEXA_CParam"));
    table->OpenProject(host.root, "Debug");
    char buffer[16] = "x";
    EXPECT_EQ(table->NextIncludeFolder(buffer, sizeof buffer, 1), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(table->NextIncludeFolder(buffer, sizeof buffer, 0), 0);
}

}  // namespace
