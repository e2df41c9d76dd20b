// The manual page and the bash completion script, as staged with lodestar.
#include <gtest/gtest.h>

#include "commands.h"
#include "lodestar_runner.h"
#include "platform/path_parts.h"
#include "platform/platform.h"

namespace {

// The stage folder: the one that holds lodestar.
std::string Staged(const std::string& name) {
    return std::string(platform::FolderOf(LodestarProgram())) + "\\" + name;
}

std::string ManualText() {
    std::string text;
    EXPECT_TRUE(platform::ReadWholeFile(Staged("share\\man\\man1\\lodestar.1"), text));
    // The page's escapes as a reader sees them.
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\\-") == 0) {
            plain += '-';
            ++i;
        } else if (text.compare(i, 3, "\\fB") == 0 || text.compare(i, 3, "\\fR") == 0 ||
                   text.compare(i, 3, "\\fI") == 0 || text.compare(i, 3, "\\fP") == 0) {
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

TEST(LodestarManual, DescribesEveryCommandAndOption) {
    const std::string manual = ManualText();
    ASSERT_EQ(manual.rfind(".TH LODESTAR 1", 0), 0u);
    for (const CommandEntry& entry : AllCommands()) {
        EXPECT_NE(manual.find(entry.words), std::string::npos) << entry.words;
    }
    for (const char* option : {"--plugin", "--host-folder", "--device", "--toolchain", "--help",
                               "--version", "--raw", "--diagnostics=gcc", "--all", "NO_COLOR"}) {
        EXPECT_NE(manual.find(option), std::string::npos) << option;
    }
}

#ifndef _WIN32
class LodestarCompletionTest : public testing::Test {
protected:
    // What the script offers for the words of a command line whose last word is being typed.
    std::vector<std::string> Offered(const std::vector<std::string>& words) const {
        std::string script =
            "source '" +
            platform::NativePath(Staged("share\\bash-completion\\completions\\lodestar")) +
            "'\nCOMP_WORDS=('" + platform::NativePath(LodestarProgram()) + "'";
        for (const std::string& word : words) {
            script += " '" + word + "'";
        }
        script += ")\nCOMP_CWORD=" + std::to_string(words.size()) +
                  "\n_lodestar\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n";
        EXPECT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("complete.sh"), script));
        const platform::ProcessResult run =
            platform::RunCaptured("bash complete.sh", lodestar.Folder().Path(), 1 << 16);
        EXPECT_TRUE(run.started && run.exitCode == 0) << run.output;
        std::vector<std::string> offered;
        std::size_t start = 0;
        for (std::size_t end; (end = run.output.find('\n', start)) != std::string::npos;
             start = end + 1) {
            if (end > start) {
                offered.push_back(run.output.substr(start, end - start));
            }
        }
        return offered;
    }

    LodestarRunner lodestar;
};

TEST_F(LodestarCompletionTest, OffersCommandsTargetsAndSettings) {
    lodestar.Ok({"new", "Debug"});
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("main.c"), "int x;\n"));
    lodestar.Ok({"group", "add", "Sources"});
    lodestar.Ok({"file", "add", "main.c", "--group", "Sources"});
    struct Case {
        std::vector<std::string> words;  // the last one is being typed
        std::vector<std::string> offered;
    } const cases[] = {
        {{"--dev"}, {"--device"}},
        {{"demo.prj", "reb"}, {"rebuild"}},
        {{"demo.prj", "config", "a"}, {"add", "activate"}},
        {{"demo.prj", "get", "config:"}, {"config:Debug"}},
        {{"demo.prj", "show", "file:"}, {"file:main.c"}},
        {{"demo.prj", "set", "config/VEXA_CParam", "O"}, {"Opt"}},
        {{"demo.prj", "set", "--raw", "file:main.c", "File"}, {"FileType"}},
        {{"demo.prj", "file", "add", "x.c", "--group", "S"}, {"Sources"}},
        {{"demo.prj", "compile", "m"}, {"main.c"}},
        {{"help", "comp"}, {"compdb", "compile"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Offered(c.words), c.offered) << c.words.back();
    }
}
#endif

}  // namespace
