// Running tools and user commands: every tool's output reaches the output window through
// FilterToolOutput, and user commands and make run from here.
#pragma once

#include <string>

#include "builder/build_context.h"

struct ToolOutput {
    std::string text;  // what the output window shows
    int errors = 0;
    int warnings = 0;
};

// Runs a command line to its end through the host (slot 16), as RunCommand does; the file system
// then forgets what it knew of the disk, since the tool may have written any file.
bool RunTool(BuildContext& context, const std::string& commandLine, const char* folder,
             char* buffer, int size, int& exitCode);

// What the output window says of a command line whose program did not start, in the words the
// host's own runner uses: "cannot start", the program in double quotes as the command line names
// it, and the reason ("cannot start "C:exa\mcore-elf-gcc.exe": No such file or directory").
std::string CannotStart(const std::string& commandLine, const platform::Error& error);

// Rewrites a tool's diagnostics for the output window and counts them; refreshes the
// prerequisites of the source compiled last first.
ToolOutput FilterToolOutput(BuildContext& context, const char* text, int length);
// The same without the refresh, for a compile whose prerequisites were read when it ended.
ToolOutput FilterText(BuildContext& context, const char* text, int length);

// 1 when a tool ended with a failure (exitCode not 0) but its output holds no error line, as when
// it crashed or its errors were cut off with its output; a line saying so goes to the output
// window first. 0 otherwise. subject names what the tool worked on.
int CountSilentFailure(BuildContext& context, const ToolOutput& output, int exitCode,
                       std::string_view subject);

// Runs the two user commands stored under key ("BfB", "BfC", "AfB") of a configuration.
void RunUserCommands(BuildContext& context, const ProjectElement* configuration, const char* key);

// Runs program with one argument in folder and returns all it wrote; empty, after a message box,
// when it cannot be started.
std::string RunPipedProcess(BuildContext& context, const std::string& program,
                            const std::string& argument, const std::string& folder);
