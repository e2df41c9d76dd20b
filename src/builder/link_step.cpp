#include "builder/link_step.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "builder/memory_report.h"
#include "builder/output_paths.h"
#include "builder/tool_runner.h"
#include "config/project_paths.h"
#include "config/settings_keys.h"
#include "platform/platform.h"
#include "toolchain/linker_options.h"
#include "toolchain/option_lists.h"

namespace {

// A tool's path as the program of a command line, where quotes only group.
std::string QuotedProgram(const std::string& path) {
    return "\"" + path + "\"";
}

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string Format(const char* format, const std::string& path, int errors, int warnings) {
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
    for (std::string& input : inputs) {
        if (up) {
            ReplaceAll(input, "..\\", projectFolder + "\\..\\");
        } else {
            ReplaceAll(input, ".\\", projectFolder + "\\");
        }
    }
    return inputs;
}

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
                const std::vector<std::string>& inputs, char* buffer, int size) {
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
    std::string outputPath = OutputPath(model);
    std::string projectFolder = model.GetProjectFolder();
    std::string imageFolder = ObjectFolder(model);
    if (!context.disk.Exists(imageFolder)) {
        context.disk.MakeFolder(imageFolder);
    }

    // Tool paths are quoted, so that a toolchain below a folder with blanks runs the tool itself.
    std::string command;
    if (type == 1) {
        std::string options = BuildLinkerOptions(
            model, configuration, configuration->FindChild(element::kLinker), output);
        host.OutputText("\nLinking...\n");
        command = QuotedProgram(model.linkerPath) + " " + options;
        ReplaceAll(command, "(*.obj)", InputArguments(AbsoluteInputs(inputs, projectFolder)));
    } else if (type == 2) {
        command = QuotedProgram(model.archiverPath) + " -r " + QuotedFile(outputPath + ".a") + " " +
                  InputArguments(inputs);
        host.OutputText("Creating Library...\n");
    }

    std::memset(buffer, 0, static_cast<std::size_t>(size));
    int exitCode = 0;
    if (!command.empty()) {
        platform::DebugOutput(command);
        if (!RunTool(context, command, projectFolder.c_str(), buffer, size, exitCode) &&
            exitCode == 0) {
            exitCode = -1;
        }
    }
    ToolOutput linked = FilterToolOutput(context, buffer, static_cast<int>(std::strlen(buffer)));
    host.OutputText(linked.text);
    errors = linked.errors + CountSilentFailure(context, linked, exitCode, outputPath);
    warnings += linked.warnings;

    const char* extension = type == 1 ? ".elf" : type == 2 ? ".a" : "";
    std::string image = platform::FullPath(JoinProjectPath(projectFolder, outputPath) + extension);
    if (errors == 0 && (image.empty() || !context.disk.IsFile(image))) {
        ++errors;  // a linker that fails without a word; what it named is the failure already
    }

    if (type == 1) {
        std::string elf = outputPath + ".elf";
        int hex = 0;
        output->GetAttributeInt(key::kOutHex, &hex);
        if (errors != 0) {
            ReportUnfitImage(context, configuration, command, linked.text, outputPath,
                             projectFolder);
            host.OutputText(Format("\r\n%s not create - %d Error(s),%d Warning(s).\r\n", elf,
                                   errors, warnings));
            return 0;
        }
        RunUserCommands(context, configuration, key::kAfterBuild);
        if (hex != 0) {
            int conversionWarnings = 0;
            errors = ConvertImage(context, hex, outputPath, projectFolder, buffer, size,
                                  conversionWarnings);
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
        host.OutputText(
            Format("%s - %d Error(s),%d Warning(s).\r\n", outputPath + ".a", errors, warnings));
    }
    return errors == 0 ? 1 : 0;
}

int ConvertImage(BuildContext& context, int kind, const std::string& outputPath,
                 const std::string& projectFolder, char* buffer, int size, int& warnings) {
    const BuildConfig& model = context.model;
    HostServices& host = context.host;
    std::string converter = model.toolchainFolder + "\\mcore-elf-objcopy.exe";
    if (!context.disk.IsFile(converter)) {
        host.ShowMessage(kNoConverterMessage);
        return 1;
    }
    std::string elf = QuotedFile(outputPath + ".elf");
    if (kind == 3) {
        std::string dumper = model.toolchainFolder + "\\mcore-elf-objdump.exe";
        if (!context.disk.IsFile(dumper)) {
            host.ShowMessage(kNoConverterMessage);
            return 1;
        }
        host.OutputText(
            Format("mcore-elf-objdump:Creating objdump file %s ...\r\n", outputPath + ".obj"));
        std::string listing = JoinProjectPath(projectFolder, outputPath) + ".obj";
        platform::ProcessResult run =
            platform::RunToFile(QuotedProgram(dumper) + " -x -d  " + elf, projectFolder, listing);
        context.disk.Forget();
        if (!run.started) {
            host.ShowMessage("Objdump error!");
        }
        return 0;
    }
    if (kind != 1 && kind != 2) {
        return 0;  // no conversion of that kind exists
    }
    std::string target = outputPath + (kind == 1 ? ".hex" : ".bin");
    std::string command = QuotedProgram(converter) +
                          (kind == 1 ? " -O ihex -R .eeprom " : " -O binary -R .eeprom ") + " " +
                          elf + " " + QuotedFile(target);
    host.OutputText(Format(kind == 1 ? "mcore-elf-objcopy: Creating HEX file %s...\r\n"
                                     : "mcore-elf-objcopy: Creating BIN file %s...\r\n",
                           target));
    int exitCode = 0;
    if (!RunTool(context, command, projectFolder.c_str(), buffer, size, exitCode) &&
        exitCode == 0) {
        exitCode = -1;
    }
    ToolOutput converted = FilterToolOutput(context, buffer, static_cast<int>(std::strlen(buffer)));
    host.OutputText(converted.text);
    converted.errors += CountSilentFailure(context, converted, exitCode, target);
    warnings = converted.warnings;

    std::memset(buffer, 0, static_cast<std::size_t>(size));
    std::string eeprom = outputPath + ".eep";
    RunTool(context,
            QuotedProgram(converter) + (kind == 1 ? kEepromHex : kEepromBinary) + " " + elf + " " +
                QuotedFile(eeprom) + " ",
            projectFolder.c_str(), buffer, size, exitCode);
    if (buffer[0] == '\0') {
        host.OutputText(Format("mcore-elf-objcopy: Creating EEPROM file %s...\r\n", eeprom));
    }
    return converted.errors;
}
