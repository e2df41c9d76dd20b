#include "config/output_names.h"

#include "config/text_scan.h"
#include "platform/character_scan.h"
#include "platform/path_parts.h"

namespace {

// Configuration "Debug" and project "app" give ".\Debug\app".
std::string DefaultImagePath(std::string_view configurationName, std::string_view projectName) {
    std::string path = ".\\";
    path += configurationName;
    path += '\\';
    path += projectName;
    return path;
}

}  // namespace

std::string AutomaticOutName(std::string_view configurationName, std::string_view projectName) {
    return "0," + DefaultImagePath(configurationName, projectName);
}

std::string AutomaticOutList(std::string_view configurationName) {
    return "0,.\\" + std::string(configurationName);
}

bool FollowsConfiguration(std::string_view stored) {
    return !stored.empty() && stored[0] == '0';
}

std::string ImagePathOf(std::string_view outName, std::string_view configurationName,
                        std::string_view projectName) {
    // Only a missing comma brings the default; "1," gives an empty path.
    std::size_t comma = outName.find(',');
    if (comma == std::string_view::npos) {
        return DefaultImagePath(configurationName, projectName);
    }
    return std::string(outName.substr(comma + 1));
}

std::string ProgramFileOf(std::string_view outName, std::string_view configurationName,
                          std::string_view projectName) {
    int flag = 0;
    char first = 0;
    // Both fields must read, so at least one character has to follow the comma. "1,out\app" gives
    // "out\app.elf", while "1," reads one field and falls back to the default path.
    if (ScanText(outName, "%d,%c", &flag, &first) == 2) {
        return std::string(outName.substr(outName.find(',') + 1)) + ".elf";
    }
    return DefaultImagePath(configurationName, projectName) + ".elf";
}

std::string_view TextAfterPrefix(std::string_view stored) {
    return stored.size() > 2 ? stored.substr(2) : std::string_view();
}

MakefileOutput MakefileOutputOf(std::string_view outName, std::string_view projectFolder,
                                std::string_view configurationName, std::string_view projectName) {
    std::string_view path = TextAfterPrefix(outName);
    if (path.empty()) {
        return {std::string(projectFolder) + "\\" + std::string(configurationName),
                std::string(projectName)};
    }
    if (!platform::HoldsCharacter(path, "\\")) {
        return {".", std::string(path)};
    }
    return {std::string(platform::FolderOf(path)), std::string(platform::FileNameOf(path))};
}

OutputNameParts OutputPagePartsOf(std::string_view outName, std::string_view projectName) {
    if (platform::HoldsCharacter(outName, "\\")) {
        // The folder without its leading ".\".
        const std::string_view folder = platform::FolderOf(outName);
        return {std::string(folder.size() > 2 ? folder.substr(2) : std::string_view()),
                std::string(platform::FileNameOf(outName))};
    }
    const std::size_t comma = outName.find(',');
    const std::string_view name =
        comma != std::string_view::npos ? outName.substr(comma + 1) : std::string_view();
    return {std::string(), std::string(name.empty() ? projectName : name)};
}

// Flag 1 marks a name the user chose: FollowsConfiguration is false for it. OutputPagePartsOf
// splits "1,out\app" back into the same folder and name.
std::string OutNameFor(std::string_view folder, std::string_view name) {
    return "1," +
           (folder.empty() ? std::string(name) : std::string(folder) + "\\" + std::string(name));
}

std::string ListingFolderOf(std::string_view outList) {
    const std::size_t comma = outList.find(',');
    return std::string(comma != std::string_view::npos ? outList.substr(comma + 1) : outList);
}

OutputNameParts MapCaptionPartsOf(std::string_view outName) {
    OutputNameParts parts{"unknown", "Unknown"};
    const std::size_t comma = outName.find(',');
    if (comma != std::string_view::npos) {
        parts.folder = platform::FolderOf(outName.substr(comma + 1));
    }
    if (outName.size() > 2 && platform::HoldsCharacter(outName, "\\")) {
        parts.name = platform::FileNameOf(outName);
    }
    return parts;
}
