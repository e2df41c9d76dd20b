// A build as a person sees it at a terminal (a pseudo-terminal) and as a script or the IDE reads
// it through a pipe: progress, "no work to do", -v, -j and the diagnostics for editors. Through
// the staged toolchain shim, so Linux only.
#include <gtest/gtest.h>

#include "lodestar_runner.h"
#include "platform/platform.h"
#include "platform/scoped_env.h"

namespace {

#ifndef _WIN32
using platform_test::ScopedEnv;
using Strings = std::vector<std::string>;

class LodestarTerminalTest : public testing::Test {
protected:
    void SetUp() override {
        lodestar.Ok({"new", "Debug"});
        Write("a.c", "int a(void) { return 1; }\n");
        Write("b.c", "int main(void) { return 0; }\nvoid _start(void) {}\n");
        Write("notes.txt", "not built\n");
        lodestar.Ok({"file", "add", "a.c"});
        lodestar.Ok({"file", "add", "notes.txt"});
        lodestar.Ok({"file", "add", "b.c"});
    }

    void Write(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside(name), text));
    }

    ScopedEnv noColour{"NO_COLOR", std::nullopt};
    ScopedEnv form{"LODESTAR_DIAGNOSTICS", std::nullopt};
    LodestarRunner lodestar;
};

TEST_F(LodestarTerminalTest, ATerminalShowsProgressAndAPipeTheIdesLines) {
    const LodestarResult terminal = lodestar.RunInTerminal({"build"});
    EXPECT_EQ(terminal.status, 0) << terminal;
    EXPECT_TRUE(Says(terminal, "[1/2] Compiling a.c\r\n")) << terminal;
    EXPECT_TRUE(Says(terminal, "[2/2] Compiling b.c\r\n")) << terminal;
    EXPECT_FALSE(Says(terminal, "Compiling \"")) << terminal;

    const LodestarResult piped = lodestar.Run({"rebuild"});
    EXPECT_EQ(piped.status, 0) << piped;
    EXPECT_TRUE(Says(piped, "Compiling \"a.c\" ...\r\nCompiling \"b.c\" ...\r\n")) << piped;
    EXPECT_FALSE(Says(piped, "[1/2]")) << piped;
}

// Only the second source is due: its place among the build's sources is shown.
TEST_F(LodestarTerminalTest, ProgressCountsTheBuildsSources) {
    lodestar.Ok({"build"});
    Write("b.c", "int main(void) { return 2; }\nvoid _start(void) {}\n");
    const LodestarResult terminal = lodestar.RunInTerminal({"build", "-j", "2"});
    EXPECT_EQ(terminal.status, 0) << terminal;
    EXPECT_TRUE(Says(terminal, "[2/2] Compiling b.c\r\n")) << terminal;
    EXPECT_FALSE(Says(terminal, "a.c")) << terminal;
}

TEST_F(LodestarTerminalTest, ABuildThatStartsNoToolSaysSoAtATerminalOnly) {
    lodestar.Ok({"build"});
    const LodestarResult terminal = lodestar.RunInTerminal({"build"});
    EXPECT_EQ(terminal.status, 0) << terminal;
    EXPECT_TRUE(Says(terminal, "lodestar: no work to do.\n")) << terminal;
    const LodestarResult piped = lodestar.Run({"build"});
    EXPECT_EQ(piped.status, 0) << piped;
    EXPECT_FALSE(Says(piped, "no work")) << piped;
    // A build that compiles says nothing of the kind.
    Write("a.c", "int a(void) { return 3; }\n");
    EXPECT_FALSE(Says(lodestar.RunInTerminal({"build"}), "no work"));
}

TEST_F(LodestarTerminalTest, VerbosePrintsEachCommandLineBeforeItRuns) {
    for (const char* jobs : {"-j1", "-j4"}) {
        const LodestarResult terminal = lodestar.RunInTerminal({"rebuild", "-v", jobs});
        EXPECT_EQ(terminal.status, 0) << terminal;
        const std::size_t progress = terminal.output.find("[1/2] Compiling a.c\r\n");
        ASSERT_NE(progress, std::string::npos) << terminal;
        EXPECT_NE(terminal.output.find("mcore-elf-gcc.exe\"", progress), std::string::npos)
            << terminal;
        const LodestarResult result = lodestar.Run({"rebuild", "-v", jobs});
        EXPECT_EQ(result.status, 0) << result;
        const std::size_t line = result.output.find("mcore-elf-gcc.exe\"");
        const std::size_t compiling = result.output.find("Compiling \"a.c\"");
        ASSERT_NE(line, std::string::npos) << jobs << "\n" << result;
        EXPECT_LT(compiling, line) << result;
        EXPECT_NE(result.output.find("\"a.c\" -o", compiling), std::string::npos) << result;
        EXPECT_NE(result.output.find("mcore-elf-ld.exe\""), std::string::npos) << result;
    }
    EXPECT_EQ(lodestar.Run({"rebuild"}).output.find("mcore-elf-gcc.exe"), std::string::npos);
}

TEST_F(LodestarTerminalTest, EverySpellingOfJobsAndTheRefusedOnes) {
    const Strings good[] = {{"-j8"}, {"-j", "8"}, {"--jobs=8"}, {"--jobs", "8"}, {"-j"}};
    for (const Strings& spelling : good) {
        Strings arguments{"rebuild"};
        arguments.insert(arguments.end(), spelling.begin(), spelling.end());
        const LodestarResult result = lodestar.Run(arguments);
        EXPECT_EQ(result.status, 0) << spelling[0] << "\n" << result;
        const LodestarResult terminal = lodestar.RunInTerminal(arguments);
        EXPECT_EQ(terminal.status, 0) << spelling[0] << "\n" << terminal;
        EXPECT_TRUE(Says(terminal, "[2/2] Compiling b.c")) << terminal;
    }
    const std::string before = lodestar.ProjectText();
    const Strings bad[] = {{"-j", "0"}, {"-j", "-3"}, {"-j", "many"}, {"--jobs=0"}};
    for (const Strings& spelling : bad) {
        Strings arguments{"build"};
        arguments.insert(arguments.end(), spelling.begin(), spelling.end());
        const LodestarResult result = lodestar.Run(arguments);
        EXPECT_EQ(result.status, 2) << spelling.back() << "\n" << result;
        EXPECT_TRUE(Says(result, "lodestar: error: build: -j ")) << result;
        EXPECT_FALSE(Says(result, "Build Project")) << result;
        EXPECT_EQ(lodestar.ProjectText(), before);
    }
    for (const bool atTerminal : {false, true}) {
        const Strings arguments{"rebuild", "-j", "100"};
        const LodestarResult many =
            atTerminal ? lodestar.RunInTerminal(arguments) : lodestar.Run(arguments);
        EXPECT_EQ(many.status, 0) << many;
        EXPECT_TRUE(Says(many, "lodestar: warning: -j 100: at most 64 compiles run at once"))
            << many;
        const LodestarResult refused = atTerminal ? lodestar.RunInTerminal({"build", "-j", "0"})
                                                  : lodestar.Run({"build", "-j", "0"});
        EXPECT_EQ(refused.status, 2) << refused;
    }
}

TEST_F(LodestarTerminalTest, DiagnosticsForEditors) {
    ASSERT_TRUE(platform::MakeFolder(lodestar.Folder().Inside("src")));
    Write("src\\bad.c", "int f(void) {\n  return x;\n}\n");
    lodestar.Ok({"file", "add", "src/bad.c"});
    const LodestarResult ide = lodestar.Run({"build"});
    EXPECT_EQ(ide.status, 1) << ide;
    EXPECT_TRUE(Says(ide, "src\\bad.c(2): error: ")) << ide;

    const LodestarResult gcc = lodestar.Run({"build", "--diagnostics=gcc"});
    EXPECT_EQ(gcc.status, 1) << gcc;
    EXPECT_TRUE(Says(gcc, "\nsrc/bad.c:2: error: ")) << gcc;
    EXPECT_FALSE(Says(gcc, "\033[")) << "no colour through a pipe";
    EXPECT_TRUE(Says(gcc, "Result: 1 Error(s)")) << gcc;
    {
        ScopedEnv variable("LODESTAR_DIAGNOSTICS", "gcc");
        EXPECT_TRUE(Says(lodestar.Run({"compile", "src/bad.c"}), "\nsrc/bad.c:2: error: "));
        EXPECT_TRUE(Says(lodestar.Run({"compile", "src/bad.c", "--diagnostics=ide"}),
                         "src\\bad.c(2): error: "));
    }
    const LodestarResult coloured = lodestar.RunInTerminal({"build", "--diagnostics=gcc"});
    EXPECT_TRUE(Says(coloured, "\033[01msrc/bad.c:2:\033[m\033[K \033[01;31merror:")) << coloured;
    {
        ScopedEnv variable("NO_COLOR", "1");
        const LodestarResult plain = lodestar.RunInTerminal({"build", "--diagnostics=gcc"});
        EXPECT_TRUE(Says(plain, "\nsrc/bad.c:2: error: ")) << plain;
        EXPECT_FALSE(Says(plain, "\033[")) << plain;
    }
}
#endif

}  // namespace
