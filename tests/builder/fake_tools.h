// The cross tools as the host's RunCommand (slot 16) runs them, inside the test process. A
// compile writes its object and its make-syntax dependency file next to it, the linker its image
// and map, the archiver its library, the converter its target, as the real tools do; each prints
// what the test gives it, and may fail, crash, print nothing or print far more than the buffer
// holds. No program is started, so the same cases run natively and under Wine.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/concurrent_tools.h"

// What one run of a tool does.
struct ToolReply {
    std::string output;      // what the tool prints
    std::size_t repeat = 1;  // output is printed this many times
    int exitCode = 0;        // nonzero: RunCommand reports the failure with this code
    // false: the tool leaves no object, image or target behind; the linker keeps its image when
    // asked to with --noinhibit-exec
    bool writesFiles = true;
    // Runs while the tool runs, before its files are written.
    std::function<void()> during;
    // What the tool's main output (the linker's image) holds; a stand-in text when none.
    std::optional<std::string> contents;
};

// A compile: the reply, and what its dependency file says.
struct CompileReply : ToolReply {
    // Project-relative prerequisites, written after the source as the compiler does
    // (blanks as "\ ", "/" separators, one per continuation line).
    std::vector<std::string> headers;
    // The whole dependency file instead of the one made from headers.
    std::optional<std::string> dependencyText;
};

// One call of RunCommand.
struct ToolCall {
    std::string tool;                    // "gcc", "as", "ld", "ar", "objcopy", "size", or "user"
    std::string commandLine;             // as the plug-in passed it
    std::string folder;                  // the working folder; empty when none was given
    std::vector<std::string> arguments;  // the command line split, program first
};

class FakeTools {
public:
    // Becomes the tools that Run stands for.
    FakeTools();
    ~FakeTools();
    FakeTools(const FakeTools&) = delete;
    FakeTools& operator=(const FakeTools&) = delete;

    // The host's RunCommand.
    static int Run(const char* commandLine, const char* folder, char* buffer, int size,
                   int* exitCode);

    // Replies of compiles by the source path as the command line names it ("src\main.c"); a
    // source without one compiles cleanly and silently.
    std::map<std::string, CompileReply> compiles;
    // Replies of the other tools by tool name ("ld", "ar", "objcopy", "eeprom", "size"), and of
    // user commands by their text.
    std::map<std::string, ToolReply> tools;
    std::map<std::string, ToolReply> userCommands;

    std::vector<ToolCall> calls;
    // The command lines that came through the launcher, kLauncher: it runs the tool that follows
    // it on the command line.
    std::vector<std::string> launched;
    static constexpr const char* kLauncher = "record-launcher";

    // The sources compiled or assembled, in order, as the command lines name them.
    std::vector<std::string> Compiled() const;
    // The calls of one tool.
    std::vector<ToolCall> CallsOf(const std::string& tool) const;

    // The size table that "size" prints when the test gives no reply of its own.
    static constexpr const char* kSizeTable =
        "   text\t   data\t    bss\t    dec\t    hex\tfilename\n"
        "    100\t      0\t      0\t    100\t     64\t.\\Debug\\demo.elf\n";

private:
    int RunTool(const ToolCall& call, std::string& output);
};

// The same tools run side by side as the plug-in's own runner runs them: each runs when it is
// started (its files are written then), and the one started last is the first to be reported
// ended, so that the build sees its compiles end out of order.
class FakeConcurrentTools final : public platform::ConcurrentTools {
public:
    platform::Result<int> Start(const std::string& commandLine, const std::string& folder) override;
    std::optional<Ended> WaitForAny(std::size_t limit) override;

    // The most tools that ran at once.
    std::size_t mostAtOnce = 0;

private:
    std::vector<Ended> running_;
    int nextId_ = 0;
};
