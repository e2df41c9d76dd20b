#include "builder/memory_report.h"

#include <vector>

#include "builder/elf_sections.h"
#include "builder/memory_usage.h"
#include "builder/tool_runner.h"
#include "config/project_paths.h"
#include "toolchain/option_lists.h"

namespace {

constexpr const char* kUnfitHeading =
    "memory usage of the image that did not fit (linked once more for these figures, not "
    "kept):\r\n";

// The memory usage lines of the image at path; empty, with the reason in error, when it cannot
// be read.
std::string UsageText(platform::FileSystem& disk, std::vector<RegionUse> regions,
                      const std::string& path, std::string& error) {
    std::string image;
    if (!disk.ReadFile(path, image)) {
        error = "it cannot be read";
        return {};
    }
    ImageSections read = ReadImageSections(image);
    if (!read.error.empty()) {
        error = read.error;
        return {};
    }
    return MemoryUsageText(MeasureMemoryUsage(read.sections, std::move(regions)));
}

// Each line of text (ending in "\r\n") with two blanks in front.
std::string Indented(std::string_view text) {
    std::string indented;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end + 1;
        indented += "  ";
        indented += text.substr(at, end - at);
        at = end;
    }
    return indented;
}

}  // namespace

int ReportMemoryUsage(BuildContext& context, const ProjectElement* configuration,
                      const std::string& path, const std::string& shown) {
    std::vector<RegionUse> regions = EnabledRegionsOf(configuration);
    if (regions.empty()) {
        return 0;
    }
    std::string error;
    const std::string text = UsageText(context.disk, std::move(regions), path, error);
    if (!error.empty()) {
        context.host.OutputText("memory usage unknown: " + shown + ": " + error + "\r\n");
        return 0;
    }
    ToolOutput counted = FilterToolOutput(context, text.c_str(), static_cast<int>(text.size()));
    context.host.OutputText(counted.text);
    return counted.warnings;
}

bool NamesRegionOverflow(std::string_view linkerOutput) {
    for (std::size_t at = 0; at < linkerOutput.size();) {
        std::size_t end = linkerOutput.find('\n', at);
        end = end == std::string_view::npos ? linkerOutput.size() : end;
        const std::string_view line = linkerOutput.substr(at, end - at);
        const std::size_t region = line.find("region `");
        if (region != std::string_view::npos &&
            (line.find("' overflowed by ", region) != std::string_view::npos ||
             line.find(" will not fit in region `") != std::string_view::npos)) {
            return true;
        }
        at = end + 1;
    }
    return false;
}

void ReportUnfitImage(BuildContext& context, const ProjectElement* configuration,
                      const std::string& linkCommand, std::string_view linkerOutput,
                      const std::string& outputPath, const std::string& projectFolder) {
    std::vector<RegionUse> regions = EnabledRegionsOf(configuration);
    if (regions.empty() || !NamesRegionOverflow(linkerOutput)) {
        return;
    }
    // The last -o and -Map of a command line are those the linker writes.
    const std::string unfit = outputPath + ".unfit";
    const std::string command = linkCommand + " --noinhibit-exec -o " + QuotedFile(unfit + ".elf") +
                                " -Map=" + QuotedFile(unfit + ".map");
    std::string buffer(static_cast<std::size_t>(kToolBufferSize), '\0');
    int exitCode = 0;
    RunTool(context, command, projectFolder.c_str(), buffer.data(), kToolBufferSize, exitCode);

    const std::string image = JoinProjectPath(projectFolder, unfit);
    std::string error;
    const std::string text = UsageText(context.disk, std::move(regions), image + ".elf", error);
    context.disk.RemoveFile(image + ".elf");
    context.disk.RemoveFile(image + ".map");
    context.host.OutputText(kUnfitHeading);
    context.host.OutputText(
        Indented(error.empty() ? text : "memory usage unknown: " + error + "\r\n"));
}
