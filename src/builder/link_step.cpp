#include "builder/link_step.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "builder/build_paths.h"
#include "builder/command_hash.h"
#include "builder/memory_report.h"
#include "builder/output_folder.h"
#include "builder/terminal_output.h"
#include "builder/tool_runner.h"
#include "config/project_paths.h"
#include "config/settings_keys.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "toolchain/linker_options.h"
#include "toolchain/option_lists.h"

namespace {

// A tool's path as the program of a command line, where quotes only group.
std::string QuotedProgram(const std::string& path) {
    return "\"" + path + "\"";
}

// The search resumes behind the inserted text. That matters when the replacement contains the
// pattern, as "\..\" contains "..\": starting again at the same place would never end. from must
// not be empty.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string Format(const char* format, const std::string& path, int errors, int warnings) {
    // The 128 spare bytes hold the fixed text and both numbers; the path brings its own length.
    // The format must take the path first, then errors, then warnings.
    std::vector<char> line(path.size() + 128);
    std::snprintf(line.data(), line.size(), format, path.c_str(), errors, warnings);
    return line.data();
}

std::string Format(const char* format, const std::string& path) {
    std::vector<char> line(path.size() + 128);
    std::snprintf(line.data(), line.size(), format, path.c_str());
    return line.data();
}

// Each input as an argument of its own, after a blank.
std::string InputArguments(const std::vector<std::string>& inputs) {
    std::string arguments;
    std::size_t size = 0;
    for (const std::string& input : inputs) {
        size += input.size() + 4;  // a blank, the quotes and, at most times, nothing else
    }
    arguments.reserve(size);
    for (const std::string& input : inputs) {
        arguments += ' ';
        arguments += QuotedFile(input);
    }
    return arguments;
}

// The inputs with their project-relative paths made absolute: when any of them goes up with
// "..\", every "..\" starts from the project folder; otherwise every ".\" stands for it.
std::vector<std::string> AbsoluteInputs(std::vector<std::string> inputs,
                                        const std::string& projectFolder) {
    bool up = false;
    for (const std::string& input : inputs) {
        up = up || input.find("..\\") != std::string::npos;
    }
    const std::string from = up ? "..\\" : ".\\";
    const std::string to = up ? projectFolder + "\\..\\" : projectFolder + "\\";
    for (std::string& input : inputs) {
        ReplaceAll(input, from, to);
    }
    return inputs;
}

// Extracts the .eeprom section alone. Setting its load address to 0 makes the output start at 0
// instead of at the section's place in the image, and the warning switch keeps objcopy quiet about
// the address change when the image has no such section.
constexpr const char* kEepromHex =
    " -j .eeprom --set-section-flags=.eeprom=\"alloc,load\" --change-section-lma .eeprom=0 "
    "--no-change-warnings -O ihex ";
constexpr const char* kEepromBinary =
    " -j .eeprom --set-section-flags=.eeprom=\"alloc,load\" --change-section-lma .eeprom=0 "
    "--no-change-warnings -O binary ";
constexpr const char* kNoConverterMessage =
    "没有找到可以使用的VEXAGCC-objcopy工具，不能产生HEX/BIN文件!";

}  // namespace

int LinkProject(BuildContext& context, int errors, int warnings,
                const std::vector<std::string>& inputs, char* buffer, int size, bool linkImage) {
    const BuildConfig& model = context.model;
    HostServices& host = context.host;
    if (errors != 0) {
        char line[96];
        std::snprintf(line, sizeof line, "Result: %d Error(s),%d Warning(s).\r\n", errors,
                      warnings);
        host.OutputText(line);
        return 0;
    }
    const ProjectElement* configuration = model.GetCurrentConfiguration();
    const ProjectElement* output =
        configuration != nullptr ? configuration->FindChild(element::kOutput) : nullptr;
    if (output == nullptr) {
        return 0;
    }
    int type = 0;
    output->GetAttributeInt(key::kOutType, &type);
    const BuildPaths& paths = PathsOf(context);
    const std::string& outputPath = paths.image;
    const std::string& projectFolder = paths.projectFolder;
    MakeOutputFolder(context, paths.objectFolder);

    const std::string command = LinkCommandFor(model, paths, inputs);
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    int exitCode = 0;
    if (linkImage && !command.empty()) {
        host.OutputText(type == 1 ? "\nLinking...\n" : "Creating Library...\n");
        platform::DebugOutput(command);
        if (!RunTool(context, command, projectFolder.c_str(), buffer, size, exitCode) &&
            exitCode == 0) {
            exitCode = -1;
        }
    }
    ToolOutput linked =
        linkImage ? FilterToolOutput(context, buffer, static_cast<int>(std::strlen(buffer)))
                  : ToolOutput{};
    host.OutputText(linked.text);
    errors = linked.errors + CountSilentFailure(context, linked, exitCode, outputPath);
    warnings += linked.warnings;

    const char* extension = type == 1 ? ".elf" : type == 2 ? ".a" : "";
    std::string image = platform::FullPath(JoinProjectPath(projectFolder, outputPath) + extension);
    if (errors == 0 && (image.empty() || !context.disk.IsFile(image))) {
        ++errors;  // a linker that fails without a word; what it named is the failure already
    }
    // The record of a new image: an archive's now, an executable's after the "AfB" commands,
    // which may change it (a checksum written into it), so that it holds the image as they left
    // it.
    auto recordImage = [&] {
        if (linkImage && errors == 0 && !command.empty()) {
            context.state.commands.Record(std::string(platform::FileNameOf(outputPath)) + extension,
                                          CommandHash(command));
        }
    };

    if (type == 1) {
        const std::string& elf = paths.elf;
        int hex = 0;
        output->GetAttributeInt(key::kOutHex, &hex);
        if (errors != 0) {
            ReportUnfitImage(context, configuration, command, linked.text, outputPath,
                             projectFolder);
            host.OutputText(Format("\r\n%s not create - %d Error(s),%d Warning(s).\r\n", elf,
                                   errors, warnings));
            return 0;
        }
        if (linkImage) {
            RunUserCommands(context, configuration, key::kAfterBuild);
        }
        recordImage();
        if (hex != 0) {
            int conversionWarnings = 0;
            errors = ConvertImage(context, hex, buffer, size, conversionWarnings);
            warnings += conversionWarnings;
        }
        buffer[0] = '\0';
        int exitCode = 0;
        RunTool(context,
                QuotedProgram(model.toolchainFolder + "\\mcore-elf-size.exe") +
                    " --target=elf32-mcore-big " + QuotedFile(elf),
                projectFolder.c_str(), buffer, size, exitCode);
        host.OutputText("\r\n");
        host.OutputText(buffer);
        warnings += ReportMemoryUsage(context, configuration, image, elf);
        host.OutputText(Format(hex == 0 ? "\r\n%s create - %d Error(s),%d Warning(s).\r\n"
                                        : "%s - %d Error(s),%d Warning(s).\r\n",
                               elf, errors, warnings));
        return errors == 0 ? 1 : 0;
    }
    if (type == 2) {
        recordImage();
        host.OutputText(
            Format("%s - %d Error(s),%d Warning(s).\r\n", paths.archive, errors, warnings));
    }
    return errors == 0 ? 1 : 0;
}

int ConvertImage(BuildContext& context, int kind, char* buffer, int size, int& warnings) {
    const BuildConfig& model = context.model;
    const BuildPaths& paths = PathsOf(context);
    const std::string& projectFolder = paths.projectFolder;
    HostServices& host = context.host;
    std::string converter = model.toolchainFolder + "\\mcore-elf-objcopy.exe";
    if (!context.disk.IsFile(converter)) {
        host.ShowMessage(kNoConverterMessage);
        return 1;
    }
    const std::vector<ConversionRun> runs = ConversionRunsOf(model, paths, kind);
    CommandLog& commands = context.state.commands;
    if (kind == 3) {
        std::string dumper = model.toolchainFolder + "\\mcore-elf-objdump.exe";
        if (!context.disk.IsFile(dumper)) {
            host.ShowMessage(kNoConverterMessage);
            return 1;
        }
        host.OutputText(Format("mcore-elf-objdump:Creating objdump file %s ...\r\n", paths.dump));
        std::string listing = JoinProjectPath(projectFolder, paths.dump);
        ShowCommandLine(host, runs[0].commandLine);
        platform::ProcessResult run =
            platform::RunToFile(runs[0].commandLine, projectFolder, listing);
        context.disk.Forget();
        if (!run.started) {
            host.ShowMessage("Objdump error!");
        } else if (run.exitCode == 0) {
            commands.Record(runs[0].target, CommandHash(runs[0].commandLine));
        }
        return 0;
    }
    if (runs.empty()) {
        return 0;  // no conversion of that kind exists
    }
    const std::string& target = kind == 1 ? paths.hex : paths.bin;
    host.OutputText(Format(kind == 1 ? "mcore-elf-objcopy: Creating HEX file %s...\r\n"
                                     : "mcore-elf-objcopy: Creating BIN file %s...\r\n",
                           target));
    int exitCode = 0;
    if (!RunTool(context, runs[0].commandLine, projectFolder.c_str(), buffer, size, exitCode) &&
        exitCode == 0) {
        exitCode = -1;
    }
    ToolOutput converted = FilterToolOutput(context, buffer, static_cast<int>(std::strlen(buffer)));
    host.OutputText(converted.text);
    converted.errors += CountSilentFailure(context, converted, exitCode, target);
    warnings = converted.warnings;
    if (converted.errors == 0) {
        commands.Record(runs[0].target, CommandHash(runs[0].commandLine));
    }

    std::memset(buffer, 0, static_cast<std::size_t>(size));
    const std::string& eeprom = paths.eeprom;
    if (RunTool(context, runs[1].commandLine, projectFolder.c_str(), buffer, size, exitCode) &&
        exitCode == 0) {
        commands.Record(runs[1].target, CommandHash(runs[1].commandLine));
    }
    if (buffer[0] == '\0') {
        host.OutputText(Format("mcore-elf-objcopy: Creating EEPROM file %s...\r\n", eeprom));
    }
    return converted.errors;
}

std::string LinkCommandFor(const BuildConfig& model, const BuildPaths& paths,
                           const std::vector<std::string>& inputs) {
    const ProjectElement* configuration = model.GetCurrentConfiguration();
    const ProjectElement* output =
        configuration != nullptr ? configuration->FindChild(element::kOutput) : nullptr;
    int type = 0;
    if (output != nullptr) {
        output->GetAttributeInt(key::kOutType, &type);
    }
    // Tool paths are quoted, so that a toolchain below a folder with blanks runs the tool itself.
    if (type == 1) {
        std::string command =
            QuotedProgram(model.linkerPath) + " " +
            BuildLinkerOptions(model, configuration, configuration->FindChild(element::kLinker),
                               output);
        ReplaceAll(command, "(*.obj)",
                   InputArguments(AbsoluteInputs(inputs, model.GetProjectFolder())));
        return command;
    }
    if (type == 2) {
        return QuotedProgram(model.archiverPath) + " -r " + QuotedFile(paths.archive) + " " +
               InputArguments(inputs);
    }
    return {};
}

std::vector<ConversionRun> ConversionRunsOf(const BuildConfig& model, const BuildPaths& paths,
                                            int kind) {
    const std::string name(platform::FileNameOf(paths.image));
    const std::string elf = QuotedFile(paths.elf);
    if (kind == 3) {
        return {
            {QuotedProgram(model.toolchainFolder + "\\mcore-elf-objdump.exe") + " -x -d  " + elf,
             name + ".obj"}};
    }
    if (kind != 1 && kind != 2) {
        return {};
    }
    const std::string converter = QuotedProgram(model.toolchainFolder + "\\mcore-elf-objcopy.exe");
    const std::string extension = kind == 1 ? ".hex" : ".bin";
    return {{converter + (kind == 1 ? " -O ihex -R .eeprom " : " -O binary -R .eeprom ") + " " +
                 elf + " " + QuotedFile(kind == 1 ? paths.hex : paths.bin),
             name + extension},
            {converter + (kind == 1 ? kEepromHex : kEepromBinary) + " " + elf + " " +
                 QuotedFile(paths.eeprom) + " ",
             name + ".eep"}};
}
