// The compile database that builds and compiles write: the command lines the build runs, a
// file's own options in its entry only, no rewrite when nothing changed, and a folder that cannot
// take it said in one line without changing the build's result.
#include <nlohmann/json.hpp>

#include "builder/fake_build_fixture.h"
#include "platform/native_arguments.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class CompileDatabaseBuildTest : public FakeBuildTest {
protected:
    void SetUp() override {
        FakeBuildTest::SetUp();
        Source("src\\startup.s");
        main = Source("src\\main.c");
        Source("src\\util.c");
        // main.c has defines of its own.
        ProjectElement* own = debug->FindChild("VEXA_CParam")->Clone();
        own->SetAttribute("Def", "ONLY_MAIN");
        main->AppendChild(own);
        Open();
    }

    std::string DatabasePath() const { return InProject("Debug\\compile_commands.json"); }
    nlohmann::json Database() const {
        std::string text;
        EXPECT_TRUE(platform::ReadWholeFile(DatabasePath(), text));
        return nlohmann::json::parse(text);  // UTF-8 whatever the code page
    }
    // A compile's command line as the tools read it.
    static std::vector<std::string> AsTheToolsReadIt(const std::string& commandLine) {
        std::vector<std::string> arguments;
        for (const std::string& argument : platform::SplitCommandLine(commandLine)) {
            arguments.push_back(platform::SystemToUtf8(platform::NativeArgument(argument)));
        }
        return arguments;
    }

    ProjectElement* main = nullptr;
};

TEST_F(CompileDatabaseBuildTest, EachSourceHasTheCommandLineTheBuildRan) {
    ASSERT_EQ(Build(), 1) << Output();
    const nlohmann::json database = Database();
    std::vector<ToolCall> compiles;
    for (const ToolCall& call : tools.calls) {
        if (call.tool == "gcc" || call.tool == "as") {
            compiles.push_back(call);
        }
    }
    ASSERT_EQ(database.size(), 3u);
    ASSERT_EQ(compiles.size(), 3u);
    for (std::size_t i = 0; i < compiles.size(); ++i) {
        const std::vector<std::string> arguments = AsTheToolsReadIt(compiles[i].commandLine);
        EXPECT_EQ(database[i]["arguments"].get<std::vector<std::string>>(), arguments);
        EXPECT_EQ(database[i]["directory"], platform::NativePath(compiles[i].folder));
        EXPECT_EQ(database[i]["file"], arguments[arguments.size() - 3]);
        EXPECT_EQ(database[i]["output"], arguments.back());
    }
    EXPECT_THAT(database[1]["arguments"], Contains("-DONLY_MAIN"));
    EXPECT_THAT(database[2]["arguments"], Not(Contains("-DONLY_MAIN")));

    // One file compiled alone writes the whole database too.
    platform::RemoveFile(DatabasePath());
    table->CompileFile(main);
    EXPECT_EQ(Database().size(), 3u);
}

TEST_F(CompileDatabaseBuildTest, ItIsRewrittenOnlyWhenItChanges) {
    ASSERT_EQ(Build(), 1);
    ASSERT_TRUE(platform::SetLastWriteTime(DatabasePath(), kOld));
    Touch("src\\util.c");  // compiles again with the same command line
    ASSERT_EQ(Build(), 1);
    EXPECT_EQ(platform::LastWriteTime(DatabasePath()), kOld);

    main->FindChild("VEXA_CParam")->SetAttribute("Def", "ONLY_MAIN OTHER");
    main->SetAttributeInt("cModify", 1);
    ASSERT_EQ(Build(), 1);
    EXPECT_NE(platform::LastWriteTime(DatabasePath()), kOld);
    EXPECT_THAT(Database()[1]["arguments"], Contains("-DOTHER"));
}

// The sources that take the configuration's options share them, but each names its own listing
// (main.c keeps its own section, whose "List" is 0).
TEST_F(CompileDatabaseBuildTest, EachSourceNamesItsOwnListing) {
    Source("src\\extra.c");
    debug->FindChild("VEXA_CParam")->SetAttribute("List", "1");
    ASSERT_EQ(Build(), 1) << Output();
    const nlohmann::json database = Database();
    ASSERT_EQ(database.size(), 4u);
    const char* const listings[] = {nullptr, nullptr, "util.lst", "extra.lst"};
    for (std::size_t i = 2; i < database.size(); ++i) {
        std::vector<std::string> named;
        for (const std::string& argument :
             database[i]["arguments"].get<std::vector<std::string>>()) {
            if (argument.find("-adhlns=") != std::string::npos) {
                named.push_back(argument);
            }
        }
        ASSERT_EQ(named.size(), 1u) << i;
        EXPECT_THAT(named[0], ::testing::EndsWith(listings[i])) << i;
    }
}

// Blanks, quotes, a leading "-" and Chinese in a name: the entry names the file the compile read.
TEST_F(CompileDatabaseBuildTest, NamesOfEveryKindComeBackWhole) {
    // Literals are in the system's code page, as the names the host gives are.
#ifdef _WIN32  // no quotes in Windows file names
    const std::string name = "src\\my 'q' 源.c";
#else
    const std::string name = "src\\my \"q\" 源.c";
#endif
    Source(name);
    Source("-dash.c");
    ASSERT_EQ(Build(), 1) << Output();
    const nlohmann::json database = Database();
    ASSERT_EQ(database.size(), 5u);
    EXPECT_EQ(database[3]["file"], platform::SystemToUtf8(platform::NativePath(name)));
    EXPECT_EQ(database[4]["file"], platform::NativePath(".\\-dash.c"));
}

TEST_F(CompileDatabaseBuildTest, AFolderThatCannotTakeItIsSaidOnceAndTheBuildStands) {
    platform::MakeFolder(InProject("Debug"));
    platform::MakeFolder(DatabasePath());  // a folder where the file would go
    ASSERT_EQ(Build(), 1) << Output();
    EXPECT_THAT(Output(), HasSubstr("compile_commands.json not written to "));
    EXPECT_THAT(host.output.back(), HasSubstr("0 Error(s),0 Warning(s)"));
}

}  // namespace
