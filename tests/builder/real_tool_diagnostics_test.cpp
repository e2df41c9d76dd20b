// The machine's GCC and the ARM cross GCC, run by the test on sources whose quoted lines hold the
// words that the counting looks for ("undefined", "fatal", "error:"), in each of the forms in
// which GCC quotes the source under a diagnostic: every form counts what GCC's plain form, which
// quotes nothing, counts. Linux only, where the tools run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "regexp/diagnostic_filter.h"
#include "support/test_files.h"

namespace {

struct Source {
    const char* name;
    const char* text;
    bool cplusplus;
    int errors;
    int warnings;
};

const Source kSources[] = {
    // One warning, whose quoted line holds the word "undefined" and nothing else to count.
    {"unused.c", "int main(void)\n{\n    int undefined_count;\n    return 0;\n}\n", false, 0, 1},
    {"quoted.c",
     "#include <stddef.h>\n"
     "int undefined_count;\n"
     "struct s { int a; };\n"
     "int f(struct s v)\n"
     "{\n"
     "    int unused_error_value;\n"
     "    return v +\n"
     "           1;\n"
     "}\n"
     "int g(int x) { return undefned_count + x; }\n"
     "void h(void) { printf(\"error: %d\\n\", 1); }\n"
     "static int\n"
     "k(int a,\n"
     "  int b)\n"
     "{\n"
     "    return a;\n"
     "}\n"
     "int m(void) { return k(1); }\n",
     false, 3, 6},
    // An include chain, whose continuation lines begin with blanks.
    {"chain.c", "#include \"outer.h\"\nint main(void) { return undefined_total; }\n", false, 0, 1},
    // Labels under the carets.
    {"labels.cpp",
     "struct undefined_s { int a; };\nstruct undefined_s g_v;\nint f() { return g_v + 1; }\n", true,
     1, 0},
    // The analyzer's event path (and -Wall's use after free).
    {"path.c",
     "void free(void *);\nvoid release_twice(void *undefined_ptr)\n{\n  "
     "free(undefined_ptr);\n\n\n\n"
     "  free(undefined_ptr);\n}\n",
     false, 0, 2},
};

constexpr const char* kForms[] = {
    "",
    "-fno-diagnostics-show-line-numbers",
    "-fno-diagnostics-show-labels",
    "-fdiagnostics-parseable-fixits",
    "-fno-show-column",
    "-fdiagnostics-plain-output",
};

struct Compiler {
    const char* c;
    const char* cplusplus;
};

const Compiler kCompilers[] = {
    {"gcc", "g++"},
    {"arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb", "arm-none-eabi-g++ -mcpu=cortex-m3 -mthumb"},
};

class RealCompilerDiagnostics : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::SetEnv("LC_ALL", "C"));  // GCC's own words, not a translation
        folder_ = MakeTempFolder("vexa-diagnostics");
        for (const Source& source : kSources) {
            ASSERT_TRUE(platform::WriteWholeFile(folder_ + "\\" + source.name, source.text));
        }
        ASSERT_TRUE(platform::WriteWholeFile(folder_ + "\\outer.h", "#include \"inner.h\"\n"));
        ASSERT_TRUE(platform::WriteWholeFile(
            folder_ + "\\inner.h", "static int undefined_total;\n#warning \"inner.h is fatal\"\n"));
    }
    void TearDown() override { RemoveTree(folder_); }

    // What the compiler printed for a source.
    std::string Compile(const std::string& command) const {
        const platform::ProcessResult run = platform::RunCaptured(command, folder_, 1 << 20);
        EXPECT_TRUE(run.started) << command;
        return run.output;
    }

    std::string folder_;
};

TEST_F(RealCompilerDiagnostics, EveryFormOfQuotingCountsEachDiagnosticOnce) {
    for (const Compiler& compiler : kCompilers) {
        for (const Source& source : kSources) {
            for (const char* form : kForms) {
                const std::string command =
                    std::string(source.cplusplus ? compiler.cplusplus : compiler.c) +
                    " -Wall -fanalyzer " + form + " -c " + source.name + " -o out.o";
                const std::string output = Compile(command);
                DiagnosticFilter filter(output.data(), static_cast<int>(output.size()), "c:\\w");
                filter.Run("^[^\n]*\n", "^([^\n]*[^0-9]):([0-9]+)(:[^\n]*\n)", "\\1(\\2)\\3",
                           "error:", "warning:");
                EXPECT_EQ(filter.Errors(), source.errors) << command << "\n" << output;
                EXPECT_EQ(filter.Warnings(), source.warnings) << command << "\n" << output;
            }
        }
    }
}

}  // namespace
