// The compile database's text: valid JSON whatever the names hold.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "builder/compile_database.h"
#include "platform/platform.h"

namespace {

// Writes compile database text and parses it back, comparing each field with the entry it came
// from. Names with quotes, backslashes, tabs or Chinese must return unchanged as UTF-8, and
// malformed bytes must not spoil the JSON.
TEST(CompileDatabaseText, EveryNameComesBackFromTheJson) {
    const std::vector<CompileDatabaseEntry> commands = {
        {"/work/p",
         "src/main.c",
         {"gcc", "-DNAME=\"x\"", "-I/work/my inc", "-c", "src/main.c"},
         "Debug/main.o"},
        {"/work/p",
         "src/源 文件.c",
         {"gcc", "back\\slash", "tab\there", "src/源 文件.c"},
         "Debug/源 文件.o"},
    };
    const nlohmann::json json = nlohmann::json::parse(CompileDatabaseText(commands));
    ASSERT_EQ(json.size(), 2u);
    // UTF-8 in the file whatever the system's code page.
    const auto utf8 = [](const std::string& text) { return platform::SystemToUtf8(text); };
    // Entries are matched by index, so their order must be kept.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(json[i]["directory"], utf8(commands[i].directory));
        EXPECT_EQ(json[i]["file"], utf8(commands[i].file));
        EXPECT_EQ(json[i]["output"], utf8(commands[i].output));
        std::vector<std::string> arguments;
        for (const std::string& argument : commands[i].arguments) {
            arguments.push_back(utf8(argument));
        }
        EXPECT_EQ(json[i]["arguments"].get<std::vector<std::string>>(), arguments);
    }
    // The bytes are spelled out so that this check does not lean on the conversion function used
    // above.
    EXPECT_EQ(json[1]["file"], "src/\xE6\xBA\x90 \xE6\x96\x87\xE4\xBB\xB6.c");  // 源 文件
    EXPECT_EQ(CompileDatabaseText({}), "[]\n");
}

// Command lines that begin alike give each its own arguments, as splitting each alone gives them:
// also where the lines part inside quotes, after backslashes, or after a quote left open.
TEST(CompileDatabaseOf, LinesThatBeginAlikeSplitAsEachAlone) {
    const std::vector<std::vector<std::string>> runs = {
        {R"("C:\tools\gcc.exe" -I.\inc -c -MD .\src\a.c -o .\Debug\a.o)",
         R"("C:\tools\gcc.exe" -I.\inc -c -MD .\src\b.c -o .\Debug\b.o)",
         R"("C:\tools\gcc.exe" -I.\inc -c -MD .\src\c.c -o .\Debug\c.o)"},
        {R"("C:\my tools\gcc.exe" -c "a b\x 1.c" -o a.o)",
         R"("C:\my tools\gcc.exe" -c "a b\x 2.c" -o b.o)"},
        {R"(gcc -DQ="open -c a.c -o a.o)", R"(gcc -DQ="open -c b.c -o b.o)"},
        {R"(gcc -Ia\\ -c x.c)", R"(gcc -Ia\\ -c y.c)", R"(gcc -Ia\\" -c z.c)"},
        {R"(gcc -Ia\ -c x.c)", R"(gcc -Ia\ -c x.c)", R"(gcc)", R"(gcc -c x.c)"},
    };
    for (const std::vector<std::string>& lines : runs) {
        std::vector<CompileCommand> commands;
        for (const std::string& line : lines) {
            commands.push_back({line, "C:\\p", "", ""});
        }
        const std::vector<CompileDatabaseEntry> entries = CompileDatabaseOf(commands);
        ASSERT_EQ(entries.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::vector<std::string> alone = CompileDatabaseOf({commands[i]})[0].arguments;
            EXPECT_EQ(entries[i].arguments, alone) << lines[i];
            EXPECT_EQ(alone.size(), platform::SplitCommandLine(lines[i]).size()) << lines[i];
        }
    }
}

// Entries that share their folder and some arguments with the entry before, and differ in others.
TEST(CompileDatabaseText, EachEntryHasItsOwnTextsAlsoWhereTheEntryBeforeSharesThem) {
    const std::vector<CompileDatabaseEntry> commands = {
        {"/p", "a.c", {"gcc", "-I\"q\"", "-c", "a.c"}, "a.o"},
        {"/p", "b.c", {"gcc", "-I\"q\"", "-c", "b.c", "-g"}, "b.o"},
        {"/other", "c.c", {"gcc", "-O2"}, "c.o"},
        {"/other", "c.c", {"gcc", "-O2", "-I\"q\""}, "c.o"},
    };
    const nlohmann::json json = nlohmann::json::parse(CompileDatabaseText(commands));
    ASSERT_EQ(json.size(), commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(json[i]["directory"], commands[i].directory) << i;
        EXPECT_EQ(json[i]["arguments"].get<std::vector<std::string>>(), commands[i].arguments) << i;
    }
}

TEST(CompileDatabaseText, BytesThatAreNoUtf8StillGiveValidJson) {
#ifndef _WIN32  // on Windows the names are code-page text, converted as such
    // A byte UTF-8 never uses, a sequence cut short, an encoded surrogate and an overlong slash.
    for (const char* name : {"a\xff.c", "cut\xe4\xb8", "\xed\xa0\x80.c", "\xc0\xaf.c"}) {
        const std::string text = CompileDatabaseText({{"/p", name, {"gcc", name}, "a.o"}});
        nlohmann::json json;
        ASSERT_NO_THROW(json = nlohmann::json::parse(text)) << name;
        // These bytes are U+FFFD, the replacement character, which stands in for what could not be
        // decoded.
        EXPECT_THAT(json[0]["file"].get<std::string>(), ::testing::HasSubstr("\xEF\xBF\xBD"));
    }
#endif
}

}  // namespace
