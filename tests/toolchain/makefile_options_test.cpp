// The options of the generated Makefile against GNU make and the shells: for option text of every
// kind, the arguments that make's command gives the tool are exactly those of the build's own
// command line, and nothing of an option runs.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/native_arguments.h"
#include "platform/platform.h"
#include "platform/scoped_env.h"
#include "support/test_files.h"
#include "toolchain/makefile_options.h"
#include "toolchain/sample_project.h"

namespace {

using Strings = std::vector<std::string>;

TEST(MakeVariableText, EscapesWhatMakeReadsInAValue) {
    struct Case {
        const char* text;
        const char* made;
    };
    const Case cases[] = {
        {"-O2", "-O2"},
        {"$(shell id)", "$$(shell id)"},
        {"a#b", "a\\#b"},
        {"a\\#b", "a\\\\\\#b"},
        {"a\\\\#", "a\\\\\\\\\\#"},
        {"a\\b", "a\\b"},
        {"a\r\nb\nc\rd", "a b c d"},
        // The second byte of 奬 is a "\\" in code page 936.
        {"c:\\奬#", "c:\\奬\\#"},
        {"c:\\奬$", "c:\\奬$$"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeVariableText(c.text), c.made) << c.text;
    }
}

// Text of the host form that holds nothing to escape stays as it is, blanks included.
TEST(MakefileOptions, HostFormKeepsOrdinaryTextAsItIs) {
    for (const char* options :
         {" -mz5  -DA -I\"C:\\x y\\inc\" -O2", " -EB -T \"a.ld\" -Map=x.map --cref ", ""}) {
        EXPECT_EQ(MakefileOptions(MakefileForm::Host, options).text, options);
    }
}

TEST(MakefileOptions, HostFormQuotesForCmdAndRefusesWhatAPosixShellRunsInQuotes) {
    struct Case {
        const char* options;
        const char* text;
        char refused;
    };
    const Case cases[] = {
        {" -DA=a&b", " \"-DA=a&b\"", 0},
        {" x\\\"&calc", " \"x\"\"&calc\"", 0},
        {" 50%", " \"50%%\"", 0},
        {" -O2;touch X", " \"-O2;touch\" X", 0},
        {" a#b", " \"a\\#b\"", 0},
        {" C:\\x\\", " \"C:\\x\\\\\"", 0},
        {" -DX=`id`", " \"-DX=`id`\"", '`'},
        {" -DX=$(id)", " \"-DX=$$(id)\"", '$'},
    };
    for (const Case& c : cases) {
        const MakefileOptionsText made = MakefileOptions(MakefileForm::Host, c.options);
        EXPECT_EQ(made.text, c.text) << c.options;
        EXPECT_EQ(made.refusedCharacter, c.refused) << c.options;
    }
}

#ifndef _WIN32

// Random option text of the characters that make and the shells read, with a fixed seed.
class OptionText {
public:
    explicit OptionText(bool withShellRun) : withShellRun_(withShellRun) {}
    std::string Next() {
        static const std::string kPieces[] = {"$",
                                              "'",
                                              "\"",
                                              "\\",
                                              "`",
                                              ";",
                                              "&",
                                              "|",
                                              "<",
                                              ">",
                                              "(",
                                              ")",
                                              "#",
                                              "*",
                                              "?",
                                              "[",
                                              "]",
                                              "~",
                                              " ",
                                              "\n",
                                              "\t",
                                              "%",
                                              "^",
                                              "\r\n",
                                              "-O2",
                                              "x",
                                              "=",
                                              "$(shell touch PWNED)",
                                              "`touch PWNED`",
                                              "\nevil:\n\ttouch PWNED\n",
                                              "\\\"",
                                              "{a,b}",
                                              "!"};
        std::uniform_int_distribution<std::size_t> length(1, 12);
        std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
        std::string text;
        for (std::size_t n = length(random_); n > 0; --n) {
            const std::string& chosen = kPieces[piece(random_)];
            if (!withShellRun_ && chosen.find_first_of("$`") != std::string::npos) {
                continue;
            }
            text += chosen;
        }
        // A quote left open would take the build's own options that follow the field into one
        // argument with it: each field closes its quotes.
        for (int tries = 0; tries < 3 && !Closed(text); ++tries) {
            text += '"';
        }
        return Closed(text) ? text : std::string("x");
    }
    static bool Closed(const std::string& text) {
        const std::vector<platform::CommandLineArgument> arguments =
            platform::SplitArguments(text + " Z");
        return !arguments.empty() && arguments.back().text == "Z";
    }

private:
    bool withShellRun_;
    std::mt19937 random_{20240522};
};

// A project of one C and one assembler source with the option fields set, its Makefile written
// in a form, and what make -n shows for its image.
class MakefileOptionsRun : public ::testing::Test {
protected:
    void SetUp() override {
        p.config.projectFile = folder + "\\demo.prj";
        p.AddFile("main.c", "1");
        p.AddFile("start.S", "2");
        ASSERT_TRUE(platform::WriteWholeFile(folder + "\\main.c", ""));
        ASSERT_TRUE(platform::WriteWholeFile(folder + "\\start.S", ""));
    }
    void TearDown() override { RemoveTree(folder); }

    struct Fields {
        std::string cMisc, cDefines, asMisc, linkMisc, linkMiscEnd, entry;
    };
    void SetFields(const Fields& f) {
        // No listing and no map file: their names are the only options that the Makefile names
        // in make's own terms.
        p.Set(p.c(), {{"Misc", f.cMisc.c_str()}, {"Def", f.cDefines.c_str()}, {"List", "0"}});
        p.Set(p.assembler(), {{"Misc", f.asMisc.c_str()}, {"List", "0"}});
        p.Set(p.linker(), {{"List", "0,0"},
                           {"Misc", f.linkMisc.c_str()},
                           {"Misc_end", f.linkMiscEnd.c_str()},
                           {"Seg", f.entry.c_str()}});
    }
    // Sets six random fields and says which they are, for the messages of a round.
    std::string SetRandomFields(OptionText& random) {
        const Fields f{random.Next(), random.Next(), random.Next(),
                       random.Next(), random.Next(), random.Next()};
        SetFields(f);
        return "C Misc [" + f.cMisc + "] Def [" + f.cDefines + "] as Misc [" + f.asMisc +
               "] ld Misc [" + f.linkMisc + "] Misc_end [" + f.linkMiscEnd + "] Seg [" + f.entry +
               "]";
    }

    // The build's arguments after the tool: of the compiler and the assembler without the
    // source and the object; of the linker without "-o" and its image, the objects' placeholder
    // kept as one element.
    Strings BuildArguments(const std::string& options, bool native) const {
        Strings arguments;
        for (const platform::CommandLineArgument& a : platform::SplitArguments(options)) {
            arguments.push_back(native ? platform::NativeArgument(a.text) : a.text);
        }
        return arguments;
    }
    Strings CompileArguments(bool assembler, bool native) const {
        const std::string options =
            assembler
                ? BuildAssemblerOptions(p.config, p.assembler(), p.configuration, p.output(),
                                        "start.o")
                : BuildCompilerOptions(p.config, p.c(), p.configuration, p.output(), "main.o");
        return BuildArguments(options, native);
    }
    Strings LinkArguments(bool native) const {
        Strings all = BuildArguments(
            BuildLinkerOptions(p.config, p.configuration, p.linker(), p.output()), native);
        Strings arguments;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i] == "-o" && i + 1 < all.size() && all[i + 1].ends_with("demo.elf")) {
                ++i;
                continue;
            }
            arguments.push_back(all[i]);
        }
        return arguments;
    }

    // make -n for the image, in the project folder; its lines.
    Strings MakeDryRun() const {
        platform::ProcessResult run =
            platform::RunCaptured("make -n -f " + platform::NativePath(makefile), folder, 1 << 20);
        EXPECT_TRUE(run.started);
        EXPECT_EQ(run.exitCode, 0u) << run.output;
        Strings lines;
        std::size_t start = 0;
        for (std::size_t end; (end = run.output.find('\n', start)) != std::string::npos;
             start = end + 1) {
            lines.push_back(run.output.substr(start, end - start));
        }
        return lines;
    }

    // The words of a command line after its program, as /bin/sh reads them.
    Strings ShellWords(const std::string& line) const {
        const std::size_t program = line.find(' ');
        platform::ProcessResult run = platform::RunThroughInterpreter(
            "printf '%s\\0'" + (program == std::string::npos ? "" : line.substr(program)), folder,
            1 << 20);
        EXPECT_TRUE(run.started);
        Strings words;
        std::size_t start = 0;
        for (std::size_t end; (end = run.output.find('\0', start)) != std::string::npos;
             start = end + 1) {
            words.push_back(run.output.substr(start, end - start));
        }
        return words;
    }

    // The words of a command line after its program as cmd.exe hands it on (a "^" outside its
    // quotes escapes the next character, "%%" in a batch file is "%") and the tool splits it.
    static Strings CmdWords(const std::string& line) {
        std::string handed;
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (c == '^' && !quoted && i + 1 < line.size()) {
                handed += line[++i];
                continue;
            } else if (c == '%' && i + 1 < line.size() && line[i + 1] == '%') {
                ++i;
            }
            handed += c;
        }
        Strings words = platform::SplitCommandLine(handed);
        words.erase(words.begin());
        return words;
    }

    // The line of make -n that starts with the tool.
    static std::string LineOf(const Strings& lines, const std::string& tool) {
        for (const std::string& line : lines) {
            if (line.starts_with(tool + " ")) {
                return line;
            }
        }
        return {};
    }

    // Everything in the project folder.
    Strings FolderNow() const { return platform::ListFolder(folder); }

    std::string folder = MakeTempFolder("vexa-makefile-options-");
    std::string makefile = folder + "\\Makefile";
    SampleProject p;
    platform::RealFileSystem disk;
};

// Strings of the command line without its first n and last m words.
Strings Middle(const Strings& words, std::size_t n, std::size_t m) {
    if (words.size() < n + m) {
        return {"(too few words)"};
    }
    return Strings(words.begin() + static_cast<std::ptrdiff_t>(n),
                   words.end() - static_cast<std::ptrdiff_t>(m));
}

void ExpectLinkWords(const Strings& words, const Strings& build, const std::string& context) {
    // make: $(LD) $(LDFLAGS) main.o start.o $(LDLIBS) -o demo.elf; the build: the options with
    // the placeholder where the objects go.
    Strings made;
    for (std::size_t i = 0; i + 2 < words.size(); ++i) {
        if (words[i] == "main.o" && words[i + 1] == "start.o") {
            made.push_back("(*.obj)");
            ++i;
            continue;
        }
        made.push_back(words[i]);
    }
    ASSERT_GE(words.size(), 2u) << context;
    EXPECT_EQ(words[words.size() - 2], "-o") << context;
    EXPECT_EQ(made, build) << context;
}

TEST_F(MakefileOptionsRun, NativeFormPassesEveryOptionAsTheBuildDoesAndRunsNothing) {
    platform_test::ScopedEnv driveC{"LODESTAR_DRIVE_C", "/opt/drive-c"};
    const std::string cc = "/opt/drive-c/Vexa/bin/mcore-elf-gcc.exe";
    const std::string as = "/opt/drive-c/Vexa/bin/mcore-elf-as.exe";
    const std::string ld = "/opt/drive-c/Vexa/bin/mcore-elf-ld.exe";
    const Strings before = FolderNow();
    OptionText random(true);
    for (int round = 0; round < 150; ++round) {
        const std::string context = SetRandomFields(random);
        ASSERT_TRUE(WriteMakefile(p.config, disk, p.configuration, MakefileForm::Native, makefile))
            << context;
        const Strings lines = MakeDryRun();
        ASSERT_FALSE(HasFailure()) << context;
        // The commands of the image, and nothing else: the two compiles, the link, the size.
        ASSERT_EQ(lines.size(), 5u) << context;
        EXPECT_EQ(Middle(ShellWords(LineOf(lines, cc)), 1, 3), CompileArguments(false, true))
            << context;
        EXPECT_EQ(Middle(ShellWords(LineOf(lines, as)), 1, 3), CompileArguments(true, true))
            << context;
        ExpectLinkWords(ShellWords(LineOf(lines, ld)), LinkArguments(true), context);
        ASSERT_EQ(FolderNow().size(), before.size() + 1) << context << ": only the Makefile";
    }
}

TEST_F(MakefileOptionsRun, HostFormPassesEveryOptionAsTheBuildDoesAndRunsNothing) {
    const std::string cc = "C:\\Vexa\\bin\\mcore-elf-gcc.exe";
    const std::string as = "C:\\Vexa\\bin\\mcore-elf-as.exe";
    const std::string ld = "C:\\Vexa\\bin\\mcore-elf-ld.exe";
    const Strings before = FolderNow();
    OptionText random(false);
    for (int round = 0; round < 150; ++round) {
        const std::string context = SetRandomFields(random);
        ASSERT_TRUE(WriteMakefile(p.config, disk, p.configuration, MakefileForm::Host, makefile))
            << context;
        const Strings lines = MakeDryRun();
        ASSERT_FALSE(HasFailure()) << context;
        ASSERT_EQ(lines.size(), 5u) << context;
        EXPECT_EQ(Middle(CmdWords(LineOf(lines, cc)), 1, 3), CompileArguments(false, false))
            << context;
        EXPECT_EQ(Middle(CmdWords(LineOf(lines, as)), 1, 3), CompileArguments(true, false))
            << context;
        ExpectLinkWords(CmdWords(LineOf(lines, ld)), LinkArguments(false), context);
        // A make with a POSIX shell runs nothing of them either.
        for (const std::string& line : lines) {
            ShellWords(line);
        }
        ASSERT_EQ(FolderNow().size(), before.size() + 1) << context << ": only the Makefile";
    }
}

// Text that a POSIX shell would run even in double quotes leaves the host form unwritten.
TEST_F(MakefileOptionsRun, HostFormRefusesWhatAPosixShellRunsInQuotes) {
    for (const char* misc : {"-DX=`touch PWNED`", "-DX=$$(touch PWNED)"}) {
        p.Set(p.c(), {{"Misc", misc}});
        const platform::Result<void> result =
            WriteMakefile(p.config, disk, p.configuration, MakefileForm::Host, makefile);
        EXPECT_FALSE(result) << misc;
        EXPECT_NE(result.Why().find("Makefile not written"), std::string::npos) << misc;
    }
}

#endif

}  // namespace
