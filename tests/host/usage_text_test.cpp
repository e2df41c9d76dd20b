#include "help_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>

#include "commands.h"
#include "support/readme_section.h"

namespace {

// The help as the README shows it: an indented block, empty lines empty.
std::string Indented(const std::string& text) {
    std::string block;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        block += line.empty() ? "\n" : "    " + line + "\n";
    }
    return block;
}

TEST(UsageText, NamesEveryCommandOnLinesThatFitATerminal) {
    const std::string text = UsageText();
    for (const CommandEntry& entry : AllCommands()) {
        EXPECT_NE(text.find(std::string("\n  ") + entry.words + " "), std::string::npos)
            << entry.words;
        EXPECT_NE(CommandHelp(entry).find(entry.example), std::string::npos) << entry.words;
    }
    std::string all = text;
    for (const CommandEntry& entry : AllCommands()) {
        all += CommandHelp(entry);
    }
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 100u) << line;
    }
}

// A command's own help tells what each of its options does.
TEST(UsageText, ACommandsHelpExplainsItsOptions) {
    struct Case {
        const char* command;
        std::vector<const char*> parts;
    } const cases[] = {
        {"build", {"--jobs=N", "-v, --verbose", "--diagnostics=gcc", "NO_COLOR"}},
        {"compile", {"-v, --verbose", "--diagnostics=gcc"}},
        {"file add", {"--group G", "--type TYPE", "--allow-missing"}},
        {"set", {"--raw"}},
        {"clean", {"--all"}},
    };
    for (const Case& c : cases) {
        const CommandEntry* entry = FindCommandWords(c.command);
        ASSERT_NE(entry, nullptr) << c.command;
        for (const char* part : c.parts) {
            EXPECT_NE(CommandHelp(*entry).find(part), std::string::npos)
                << c.command << " " << part;
        }
    }
}

#ifndef _WIN32
// The README's usage section is lodestar --help: write it anew with VEXA_WRITE_USAGE=1.
TEST(UsageText, TheReadmeShowsTheHelp) {
    constexpr std::string_view kBegin =
        "<!-- lodestar --help: generated from host/help_text.cpp -->\n";
    constexpr std::string_view kEnd = "<!-- end of lodestar --help -->\n";
    const std::string path = std::string(VEXA_SOURCE_FOLDER) + "/README.md";
    const std::string expected = "\n" + Indented(UsageText()) + "\n";
    if (std::getenv("VEXA_WRITE_USAGE") != nullptr) {
        ASSERT_TRUE(ReplaceReadmeSection(path, kBegin, kEnd, expected)) << path;
        return;
    }
    const std::optional<std::string> section = ReadmeSection(path, kBegin, kEnd);
    ASSERT_TRUE(section) << "no usage section in " << path;
    EXPECT_EQ(*section, expected)
        << "the README's usage section differs from lodestar --help: run this test with "
           "VEXA_WRITE_USAGE=1 to write it anew";
}
#endif

}  // namespace
