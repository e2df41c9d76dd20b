#include "completion.h"

#include <algorithm>
#include <memory>

#include "command_line.h"
#include "commands.h"
#include "config/setting_check.h"
#include "element_pointer.h"
#include "project_file.h"
#include "project_tree.h"
#include "stored_path.h"

namespace {

// A stored path as a target with "/": ".\src\main.c" gives "file:src/main.c".
std::string FileTarget(std::string path) {
    if (path.starts_with(".\\")) {
        path.erase(0, 2);
    }
    std::replace(path.begin(), path.end(), '\\', '/');
    return "file:" + path;
}

void AddGroups(const ProjectElement& element, std::vector<std::string>& words) {
    for (ProjectElement* child = element.firstChild; child != nullptr; child = child->nextSibling) {
        if (child->name.Equals(kGroupElement)) {
            words.push_back("group:" + AttributeText(child, kNameAttribute));
            AddGroups(*child, words);
        }
    }
}

bool TargetWords(const std::string& project, const std::string& startFolder,
                 std::vector<std::string>& words, std::string& error) {
    const std::string path = FullHostPath(project, startFolder);
    ElementPointer root(LoadProjectFile(path, project, error));
    if (!root) {
        return false;
    }
    words = {"project", "config"};
    for (const std::string& section : KnownSections(SettingsLevel::Project)) {
        if (section != "Configuration") {
            words.push_back("config/" + section);
        }
    }
    for (ProjectElement* configuration : Configurations(*root)) {
        words.push_back("config:" + AttributeText(configuration, kNameAttribute));
    }
    ForEachFile(*root, [&](ProjectElement& file) {
        words.push_back(FileTarget(AttributeText(&file, kRelativePathAttribute)));
    });
    if (ProjectElement* files = root->FindChild(kFilesElement)) {
        AddGroups(*files, words);
    }
    return true;
}

}  // namespace

bool CompletionWords(const std::string& what, const std::vector<std::string>& arguments,
                     const std::string& startFolder, std::vector<std::string>& words,
                     std::string& error) {
    words.clear();
    if (what == "commands") {
        words = CommandNames();
        words.emplace_back("help");
        return true;
    }
    if (what == "options") {
        words = OptionNames();
        words.insert(words.end(),
                     {"--raw", "--group", "--parent", "--type", "--allow-missing", "-j", "--jobs",
                      "-v", "--verbose", "--diagnostics=gcc", "--all"});
        return true;
    }
    if (what == "sections") {
        for (SettingsLevel level : {SettingsLevel::Project, SettingsLevel::File}) {
            for (const std::string& section : KnownSections(level)) {
                if (std::find(words.begin(), words.end(), section) == words.end()) {
                    words.push_back(section);
                }
            }
        }
        return true;
    }
    if (what.starts_with("keys:")) {
        const std::string section = what.substr(5);
        for (SettingsLevel level : {SettingsLevel::Project, SettingsLevel::File}) {
            for (const std::string& key : SectionKeys(section, level)) {
                if (std::find(words.begin(), words.end(), key) == words.end()) {
                    words.push_back(key);
                }
            }
        }
        return true;
    }
    if (what == "targets" && arguments.size() == 1) {
        return TargetWords(arguments[0], startFolder, words, error);
    }
    error = "--complete takes commands, options, sections, keys:SECTION or targets PROJECT";
    return false;
}
