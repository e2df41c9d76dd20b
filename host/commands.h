// The commands of lodestar and what they work with. Each command is a plain function that calls
// the plug-in's slots as the IDE would and returns the exit status.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "document/project_element.h"
#include "interface/plugin_interface.h"

struct DependencyStore;

struct CommandContext {
    std::string command;                      // the command words, "config add"
    std::vector<std::string> arguments;       // what follows them
    ProjectElement* root = nullptr;           // null for the commands that need no project
    PluginInterface* plugin = nullptr;        // null for the commands that need no plug-in
    const HostInfo* hostInfo = nullptr;       // what the plug-in received at start-up, with it
    std::string projectFile;                  // full host path
    std::string projectFolder;                // host form, without a final "\"
    std::string startFolder;                  // where lodestar started, host form
    DependencyStore* dependencies = nullptr;  // the project's dependency log, once it is read
};

using CommandHandler = int (*)(CommandContext& context);

// What a command needs before it runs. A command that may change the project holds the project's
// lock while it runs and saves what changed; one that reads it only does neither.
enum class CommandStart {
    None,         // neither project nor plug-in
    NewProject,   // a project file that does not exist yet, and the plug-in
    Project,      // the project file to change, and the plug-in
    ReadProject,  // the project file to read, never saved, and the plug-in
    // The same for a command that reads the attributes of one element: the sources'
    // prerequisites are read from the dependency log but left out of the tree unless the target
    // names a "Dependency" child.
    ReadAttribute,
};

struct CommandEntry {
    const char* words;  // "show", "config add"
    std::size_t minArguments;
    std::size_t maxArguments;
    const char* usage;  // the arguments, for messages and the help
    CommandStart start;
    CommandHandler run;
    const char* summary;       // what it does, for the help: one line
    const char* example;       // its arguments in an example ("add src/main.c --group Sources")
    const char* details = "";  // what its options do, for its own help: lines of "  -x  ..."
};

// Every command, in the order of the help.
std::span<const CommandEntry> AllCommands();

// The entry for a command line's command and arguments; words receives how many of them name
// the command (1 or 2). Null for an unknown command.
const CommandEntry* FindCommand(const std::string& command,
                                const std::vector<std::string>& arguments, std::size_t& words);

// The entry of a command's words as the help names it ("config add", or "config" with "add" as
// the next argument); null for none.
const CommandEntry* FindCommandWords(const std::string& words);

// The command names a mistyped command may have meant: all words of the commands.
std::vector<std::string> CommandNames();

// Makes a configuration the active one: stored in the root, then slot 2.
void ActivateConfiguration(CommandContext& context, const std::string& name);

// The commands.
int NewProject(CommandContext& context);
int AddConfiguration(CommandContext& context);
int RenameConfiguration(CommandContext& context);
int RemoveConfiguration(CommandContext& context);
int ActivateConfigurationCommand(CommandContext& context);
int AddFile(CommandContext& context);
int RemoveFile(CommandContext& context);
int AddGroup(CommandContext& context);
int RemoveGroup(CommandContext& context);
int GetAttributeCommand(CommandContext& context);
int SetAttributeCommand(CommandContext& context);
int ShowElement(CommandContext& context);
int ListDependencies(CommandContext& context);
int ListIncludeFolders(CommandContext& context);
int ShowDebugParameters(CommandContext& context);
int PrintCompileDatabase(CommandContext& context);
int WriteMakefileCommand(CommandContext& context);
int BuildCommand(CommandContext& context);
int RebuildCommand(CommandContext& context);
int CompileCommand(CommandContext& context);
int CleanCommand(CommandContext& context);
int SettingsCommand(CommandContext& context);
