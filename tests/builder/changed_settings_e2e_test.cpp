// A changed setting makes again exactly the outputs whose command lines it changes: the example
// built by the staged host through a toolchain of scripts that write down each tool they start
// and then run the staged shim.
#include <algorithm>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/e2e_project.h"
#include "platform/scoped_env.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr const char* kToolNames[] = {
    "mcore-elf-gcc.exe",     "mcore-elf-as.exe",      "mcore-elf-ld.exe",   "mcore-elf-ar.exe",
    "mcore-elf-objcopy.exe", "mcore-elf-objdump.exe", "mcore-elf-size.exe", "make.exe"};

// The staged shim under a tool's name, in the file system's spelling.
std::string StagedTool(const std::string& name) {
    std::string host = LodestarProgram();
    return platform::NativePath(host.substr(0, host.rfind('\\')) + "\\Build\\vexa-elf-gcc\\bin\\" +
                                name);
}

// The last argument of a logged run, after its last folder separator.
std::string LastName(const std::string& line) {
    std::string last = line.substr(line.rfind(' ') + 1);
    return last.substr(last.find_last_of("\\/") + 1);
}

class ChangedSettingE2eTest : public testing::Test {
protected:
    void SetUp() override {
        CopyTree(ExamplesFolder() + "\\blinky", blinky);
        LodestarResult library =
            runner.RunRaw({platform::NativePath(blinky + "\\ringbuf\\ringbuf.prj"), "build"});
        ASSERT_EQ(library.status, 0) << library;
        for (const char* name : {"host1", "host2"}) {
            MakeLoggingToolchain(runner.Folder().Inside(name));
        }
        host = runner.Folder().Inside("host1");
    }

    // A host folder whose toolchain folder holds, for each tool, a script that writes its name
    // and arguments into the tool log and runs the staged tool.
    void MakeLoggingToolchain(const std::string& folder) const {
        const std::string bin = folder + "\\Build\\vexa-elf-gcc\\bin";
        for (const std::string& made :
             {folder, folder + "\\Build", folder + "\\Build\\vexa-elf-gcc", bin}) {
            ASSERT_TRUE(platform::MakeFolder(made)) << made;
        }
        for (const char* tool : kToolNames) {
            const std::string path = bin + "\\" + tool;
            ASSERT_TRUE(
                platform::WriteWholeFile(path, std::string("#!/bin/sh\nprintf '%s\\n' \"") + tool +
                                                   " $*\" >> '" + platform::NativePath(toolLog) +
                                                   "'\nexec '" + StagedTool(tool) + "' \"$@\"\n"));
            platform::ProcessResult chmod = platform::RunCaptured(
                "chmod 755 " + platform::QuoteArgument(platform::NativePath(path)), "", 4096);
            ASSERT_TRUE(chmod.started && chmod.exitCode == 0) << chmod.output;
        }
    }

    LodestarResult Lodestar(const std::vector<std::string>& arguments) const {
        std::vector<std::string> all{"--host-folder", platform::NativePath(host),
                                     platform::NativePath(blinky + "\\blinky.prj")};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return runner.RunRaw(all);
    }

    // Builds and gives the tools that the build started, sorted: each as its name without
    // "mcore-elf-" and ".exe", and for the compiler, the assembler and the converter with the
    // name of the file it writes.
    Strings ToolsOfABuild() const {
        platform::RemoveFile(toolLog);
        LodestarResult result = Lodestar({"build"});
        EXPECT_EQ(result.status, 0) << result;
        std::string log;
        platform::ReadWholeFile(toolLog, log);
        Strings tools;
        for (const std::string& line : LinesOf(log)) {
            if (line.empty()) {
                continue;
            }
            std::string tool = line.substr(0, line.find(' '));
            tool = tool.substr(tool.starts_with("mcore-elf-") ? 10 : 0);
            tool = tool.substr(0, tool.rfind(".exe"));
            if (tool == "gcc" || tool == "as" || tool == "objcopy") {
                tool += " " + LastName(line);
            }
            tools.push_back(tool);
        }
        std::sort(tools.begin(), tools.end());
        return tools;
    }

    void Set(const std::string& target, const std::string& key, const std::string& value) const {
        LodestarResult result = Lodestar({"set", target, key, value});
        ASSERT_EQ(result.status, 0) << result;
    }

    LodestarRunner runner;
    const std::string blinky = runner.Folder().Inside("blinky");
    const std::string toolLog = runner.Folder().Inside("tools.log");
    std::string host;
};

Strings Joined(std::initializer_list<Strings> parts) {
    Strings all;
    for (const Strings& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    std::sort(all.begin(), all.end());
    return all;
}

TEST_F(ChangedSettingE2eTest, ABuildAfterAChangeStartsTheToolsWhoseCommandLinesChanged) {
    const Strings c{"gcc led.o", "gcc main.o"};
    const Strings assembler{"as startup.o"};
    const auto link = [](const Strings& conversion) {
        return Joined({{"ld", "size"}, conversion});
    };
    const Strings hex{"objcopy blinky.hex", "objcopy blinky.eep"};
    const Strings blinkyLinked = link(hex);
    const Strings firmwareLinked = link({"objcopy firmware.eep", "objcopy firmware.hex"});

    EXPECT_EQ(ToolsOfABuild(), Joined({assembler, c, blinkyLinked}));
    EXPECT_THAT(ToolsOfABuild(), IsEmpty());

    struct Case {
        const char* what;
        std::function<void()> change;
        Strings tools;
    };
    auto set = [this](const char* target, const char* key, const char* value) {
        return [=, this] { Set(target, key, value); };
    };
    // Each change applies to what the cases before it left.
    const Case cases[] = {
        {"define", set("config/VEXA_CParam", "Def", "DEBUG=1"), Joined({c, blinkyLinked})},
        {"include folder", set("config/VEXA_CParam", "Inc", ".\\ringbuf|.\\src|"),
         Joined({c, blinkyLinked})},
        {"optimisation", set("config/VEXA_CParam", "Opt", "2"), Joined({c, blinkyLinked})},
        {"C standard", set("config/VEXA_CParam", "Code", "1"), Joined({c, blinkyLinked})},
        {"warnings", set("config/VEXA_CParam", "Language", "0,0,0,0,1,0"),
         Joined({c, blinkyLinked})},
        {"option of one file", set("file:src\\main.c/VEXA_CParam", "Misc", "-fno-common"),
         Joined({{"gcc main.o"}, blinkyLinked})},
        {"C listing on", set("config/VEXA_CParam", "List", "1"), Joined({c, blinkyLinked})},
        {"assembler option", set("config/VEXA_AsmParam", "Misc", "--warn"),
         Joined({assembler, blinkyLinked})},
        {"assembler listing off", set("config/VEXA_AsmParam", "List", "0"),
         Joined({assembler, blinkyLinked})},
        {"linker option", set("config/VEXA_Linker", "Misc", "--gc-sections"), blinkyLinked},
        {"linker address", set("config/VEXA_Linker", "Rom", "0x100"), blinkyLinked},
        {"library", set("config/VEXA_Linker", "Lib", "ringbuf\\Release\\ringbuf.a"), blinkyLinked},
        {"HEX off", set("config/VEXA_Output", "OutHex", "0"), {}},
        {"BIN on",
         set("config/VEXA_Output", "OutHex", "2"),
         {"objcopy blinky.bin", "objcopy blinky.eep", "size"}},
        {"image listing on", set("config/VEXA_Output", "OutHex", "3"), {"objdump", "size"}},
        {"HEX on again", set("config/VEXA_Output", "OutHex", "1"), Joined({hex, {"size"}})},
        {"output name", set("config/VEXA_Output", "OutName", "0,.\\Debug\\firmware"),
         firmwareLinked},
        {"a change that changes no command line", set("config/VEXA_Debug", "DbgType", "0"), {}},
        {"compiler launcher",
         [this] {
             platform_test::ScopedEnv launcher("VEXA_COMPILER_LAUNCHER", "ccache");
             EXPECT_THAT(ToolsOfABuild(), IsEmpty()) << "switching ccache on";
         },
         {}},
        {"toolchain folder", [this] { host = runner.Folder().Inside("host2"); },
         Joined({assembler, c, firmwareLinked})},
        // The pages' modified flags still force what they force.
        {"C settings flag", set("config", "cModify", "1"), Joined({c, firmwareLinked})},
        {"link flag", set("config", "linkModify", "1"), firmwareLinked},
        // A command after the build that writes the image again leaves an image that is up to
        // date.
        {"link flag, with an after-build command that touches the image",
         [this] {
             const std::string script = runner.Folder().Inside("touch.sh");
             ASSERT_TRUE(platform::WriteWholeFile(
                 script, "#!/bin/sh\ntouch '" +
                             platform::NativePath(blinky + "\\Debug\\firmware.elf") + "'\n"));
             ASSERT_EQ(
                 platform::RunCaptured(
                     "chmod 755 " + platform::QuoteArgument(platform::NativePath(script)), "", 4096)
                     .exitCode,
                 0);
             Set("config/VEXA_User", "AfB", "1,<" + script + ">#0,<>");
             Set("config", "linkModify", "1");
         },
         firmwareLinked},
    };
    for (const Case& change : cases) {
        change.change();
        EXPECT_THAT(ToolsOfABuild(), ElementsAreArray(change.tools)) << change.what;
        EXPECT_THAT(ToolsOfABuild(), IsEmpty()) << change.what << ", built again";
    }
}

}  // namespace

// A damaged command log never makes an output up to date: what it cannot tell is made again.
TEST_F(ChangedSettingE2eTest, WhatADamagedCommandLogCannotTellIsMadeAgain) {
    const Strings all{"as startup.o",       "gcc led.o",          "gcc main.o", "ld",
                      "objcopy blinky.eep", "objcopy blinky.hex", "size"};
    EXPECT_EQ(ToolsOfABuild(), all);
    const std::string log = blinky + "\\Debug\\.vexa_log";
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> damage;
        Strings tools;
    };
    const Case cases[] = {
        // The records are written in the order of the tools: the EEPROM file's comes last.
        {"its last line cut off",
         [](const std::string& text) { return text.substr(0, text.size() - 4); },
         {"objcopy blinky.eep", "objcopy blinky.hex", "size"}},
        {"a byte of its last line changed",
         [](const std::string& text) {
             std::string changed = text;
             changed[changed.size() - 20] ^= 1;
             return changed;
         },
         {"objcopy blinky.eep", "objcopy blinky.hex", "size"}},
        {"garbage", [](const std::string& text) { return std::string(text.size(), '\xff'); }, all},
        {"empty", [](const std::string&) { return std::string(); }, all},
    };
    for (const Case& damaged : cases) {
        std::string text;
        ASSERT_TRUE(platform::ReadWholeFile(log, text));
        ASSERT_TRUE(platform::WriteWholeFile(log, damaged.damage(text)));
        EXPECT_THAT(ToolsOfABuild(), ElementsAreArray(damaged.tools)) << damaged.what;
        EXPECT_THAT(ToolsOfABuild(), IsEmpty()) << damaged.what << ", built again";
    }
    ASSERT_TRUE(platform::RemoveFile(log));
    EXPECT_EQ(ToolsOfABuild(), all) << "without a log";
}
