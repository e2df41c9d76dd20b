// Names in command lines: whatever bytes a file, folder or configuration name holds, the command
// line that the build hands the host splits back into exactly the arguments meant, by the rules
// the host splits it with. No name can add, remove or change an argument.
#include <random>

#include <gmock/gmock.h>

#include "builder/compile_step.h"
#include "builder/link_step.h"
#include "builder/output_paths.h"
#include "platform/character_scan.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "support/plugin_fixture.h"

namespace {

using ::testing::ElementsAre;
using Arguments = std::vector<std::string>;

// The host's RunCommand: every command line, a success without output.
struct Recorder {
    static int Run(const char* commandLine, const char*, char* buffer, int size, int* exitCode) {
        lines.emplace_back(commandLine);
        if (size > 0) {
            buffer[0] = '\0';
        }
        *exitCode = 0;
        return 1;
    }
    static inline std::vector<std::string> lines;
};

// Names of every kind: quotes and backslashes (also last), blanks and tabs, a leading "-", the
// characters of shells and make, bytes of the system code page; no zero byte, and no ".", which
// would cut the object's name short.
std::vector<std::string> ArbitraryNames() {
    const std::string alphabet =
        std::string("\"\"\\\\  \t-;$`'&|<>()*#%,=ab\x80\xe4\xb8\xad\xff") + "z";
    std::mt19937 random(20261223);
    std::vector<std::string> names = {"z\" -wrapper sh,-c,touch${IFS}INJECTED,x \"z",
                                      "-rf",
                                      "d\"q",
                                      "trailing\\",
                                      "\\\"",
                                      "\"",
                                      "a b",
                                      "\t"};
    for (int i = 0; i < 400; ++i) {
        std::string name;
        const int length = 1 + static_cast<int>(random() % 10);
        for (int k = 0; k < length; ++k) {
            name += alphabet[random() % alphabet.size()];
        }
        names.push_back(name);
    }
    return names;
}

// A file on its own gets ".\" before a leading "-".
std::string AsFileArgument(const std::string& path) {
    return path.front() == '-' ? ".\\" + path : path;
}

class CommandQuotingTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        debug = NewConfiguration("Debug");
        table->OpenProject(host.root, "Debug");
        table->RunCommand = Recorder::Run;
        Recorder::lines.clear();
    }
    void TearDown() override {
        table->RunCommand = nullptr;
        PluginTest::TearDown();
    }

    // The command line of the last run, split as the host splits it.
    static Arguments LastSplit() { return platform::SplitCommandLine(Recorder::lines.back()); }

    Arguments Compile(const ProjectElement* file) {
        BuildContext context = Build();
        std::string buffer(256, '\0');
        CompileSourceFile(context, "VEXA_CParam", file, buffer.data(),
                          static_cast<int>(buffer.size()));
        return LastSplit();
    }

    ProjectElement* debug = nullptr;
};

TEST_F(CommandQuotingTest, SourceNamesReachTheCompilerAsOneArgument) {
    ProjectElement* plain = NewFile("plain.c");
    const Arguments expected = Compile(plain);
    ASSERT_GE(expected.size(), 3u);
    for (const std::string& name : ArbitraryNames()) {
        ProjectElement* file = NewFile((name + ".c").c_str());
        Arguments split = Compile(file);
        ASSERT_EQ(split.size(), expected.size()) << name;
        EXPECT_EQ(split[split.size() - 3], AsFileArgument(name + ".c")) << name;
        EXPECT_EQ(split[split.size() - 2], "-o") << name;
        std::string object(platform::FileNameOf(name));
        EXPECT_EQ(split.back(), ObjectFolder(config()) + object + ".o") << name;
    }
}

TEST_F(CommandQuotingTest, FolderAndConfigurationNamesStayWholeInEveryOption) {
    ProjectElement* main = NewFile("main.c");
    ProjectElement* output = debug->FindChild("VEXA_Output");
    ProjectElement* c = debug->FindChild("VEXA_CParam");
    c->SetAttribute("List", "1");
    const Arguments plain = Compile(main);
    for (const std::string& name : ArbitraryNames()) {
        if (name.find('|') != std::string::npos) {
            continue;  // "|" ends each folder of a stored list
        }
        if (platform::FindCharacter(name + "|", "|") != name.size()) {
            continue;  // a name cut after a lead byte: code page 936 reads the "|" as its second
                       // byte
        }
        // The configuration's own folder, as an automatic output name gives it, and the include
        // folders of its C section.
        output->SetAttribute("OutName", ("0,.\\" + name + "\\demo").c_str());
        output->SetAttribute("OutList", ("0,.\\" + name).c_str());
        c->SetAttribute("Inc", (name + "|" + name + "\\inc|").c_str());
        Arguments split = Compile(main);
        // The two include folders, and -Xassembler where -Wa, would cut the path at its commas.
        const bool comma = name.find(',') != std::string::npos;
        ASSERT_EQ(split.size(), plain.size() + 2 + (comma ? 1 : 0)) << name;
        EXPECT_THAT(split, testing::Contains("-I" + name)) << name;
        EXPECT_THAT(split, testing::Contains("-I" + name + "\\inc")) << name;
        const std::string listing = "-adhlns=.\\" + name + "\\main.lst";
        if (comma) {
            EXPECT_THAT(split, testing::Contains(listing)) << name;
        } else {
            EXPECT_THAT(split, testing::Contains("-Wa," + listing)) << name;
        }
        EXPECT_EQ(split.back(), host.folder + "\\" + name + "\\main.o") << name;
    }
}

TEST_F(CommandQuotingTest, LinkInputsAndOutputsStayWhole) {
    ProjectElement* output = debug->FindChild("VEXA_Output");
    ProjectElement* linker = debug->FindChild("VEXA_Linker");
    for (const std::string& name : ArbitraryNames()) {
        if (name.find('|') != std::string::npos) {
            continue;  // "|" ends each library of the stored list
        }
        output->SetAttribute("OutName", ("1,.\\" + name + "\\app").c_str());
        linker->SetAttribute("Lib", (name + ".a|").c_str());
        const std::vector<std::string> inputs = {".\\" + name + "\\main.o", name + ".o"};
        BuildContext context = Build();
        std::string buffer(256, '\0');
        LinkProject(context, 0, 0, inputs, buffer.data(), static_cast<int>(buffer.size()));
        Arguments split = platform::SplitCommandLine(Recorder::lines.front());
        EXPECT_THAT(split, testing::Contains("-Map=.\\" + name + "\\app.map")) << name;
        EXPECT_THAT(split, testing::Contains(".\\" + name + "\\app.elf")) << name;
        EXPECT_THAT(split, testing::Contains(host.folder + "\\" + name + "\\main.o")) << name;
        EXPECT_THAT(split, testing::Contains(AsFileArgument(name + ".o"))) << name;
        EXPECT_THAT(split, testing::Contains(AsFileArgument(name + ".a"))) << name;
        Recorder::lines.clear();

        output->SetAttribute("OutType", "2");
        LinkProject(context, 0, 0, inputs, buffer.data(), static_cast<int>(buffer.size()));
        split = platform::SplitCommandLine(Recorder::lines.front());
        EXPECT_THAT(split, ElementsAre(config().archiverPath, "-r", ".\\" + name + "\\app.a",
                                       inputs[0], AsFileArgument(inputs[1])))
            << name;
        output->SetAttribute("OutType", "1");
        Recorder::lines.clear();
    }
}

}  // namespace
