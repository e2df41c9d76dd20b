#include "completion.h"

#include <algorithm>
#include <memory>

#include "command_line.h"
#include "commands.h"
#include "config/setting_check.h"
#include "element_pointer.h"
#include "element_target.h"
#include "project_file.h"
#include "project_tree.h"
#include "stored_path.h"

namespace {

bool TargetWords(const std::string& project, const std::string& startFolder,
                 std::vector<std::string>& words, std::string& error) {
    const std::string path = FullHostPath(project, startFolder);
    ElementPointer root(LoadProjectFile(path, project, error));
    if (!root) {
        return false;
    }
    words = TargetNames(*root);
    for (const std::string& section : KnownSections(SettingsLevel::Project)) {
        if (section != element::kConfiguration) {
            words.push_back("config/" + section);
        }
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
