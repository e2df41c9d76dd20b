#include "dependency_store.h"

#include "platform/platform.h"
#include "project_tree.h"

namespace {

// The largest log that is read; one beyond it is taken as damaged and rebuilt.
constexpr std::uint64_t kMaxLogSize = 256ull * 1024 * 1024;

int FileType(const ProjectElement& file) {
    int type = 0;
    file.GetAttributeInt("FileType", &type);
    return type;
}

}  // namespace

std::string DependencyLogPath(const std::string& projectFile) {
    return platform::FinalFilePath(projectFile) + ".deps";
}

std::vector<std::string> DependencyPaths(const ProjectElement& file) {
    std::vector<std::string> paths;
    for (const ProjectElement* child = file.firstChild; child != nullptr;
         child = child->nextSibling) {
        if (child->name.Equals(kDependencyElement)) {
            paths.push_back(AttributeText(child, kRelativePathAttribute));
        }
    }
    return paths;
}

void ReplaceDependencies(ProjectElement& file, const std::vector<std::string>& paths) {
    for (ProjectElement* child = file.firstChild; child != nullptr;) {
        ProjectElement* next = child->nextSibling;
        if (child->name.Equals(kDependencyElement)) {
            file.DetachChild(child);
            ProjectElement::Delete(child);
        }
        child = next;
    }
    for (const std::string& path : paths) {
        AppendNamed(file, kDependencyElement, kRelativePathAttribute, path);
    }
}

bool IsSourceFile(const ProjectElement& file) {
    const int type = FileType(file);
    return type == 1 || type == 2 || type == 3;
}

DependencyTable TreeDependencies(const ProjectElement& root) {
    DependencyTable table;
    ForEachFile(root, [&](ProjectElement& file) {
        if (!IsSourceFile(file)) {
            return;
        }
        std::vector<std::string> paths = DependencyPaths(file);
        if (!paths.empty()) {
            table[AttributeText(&file, kRelativePathAttribute)] = std::move(paths);
        }
    });
    return table;
}

DependencyStore OpenDependencies(ProjectElement& root, const std::string& projectFile,
                                 std::string& note, bool& changed) {
    DependencyStore store;
    store.path = DependencyLogPath(projectFile);
    note.clear();
    changed = false;
    std::string bytes;
    std::string why;
    const bool present = platform::PathExists(store.path);
    if (present && !platform::ReadRegularFile(store.path, kMaxLogSize, bytes, why)) {
        bytes.clear();
    }
    store.log = DependencyLog::Read(bytes);
    const bool damaged = present && store.log.Damage().has_value();
    store.rewrite = !present || damaged;
    if (!present) {
        store.log = DependencyLog();
    }

    const DependencyTable& logged = store.log.Table();
    int lost = 0;
    ForEachFile(root, [&](ProjectElement& file) {
        if (!IsSourceFile(file)) {
            return;
        }
        auto found = logged.find(AttributeText(&file, kRelativePathAttribute));
        if (found != logged.end()) {
            ReplaceDependencies(file, found->second);
            return;
        }
        if (file.FindChild(kDependencyElement) != nullptr) {
            store.inProjectFile = true;
        } else if (damaged) {
            file.SetAttribute(FileType(file) == 2 ? "asModify" : "cModify", "1");
            changed = true;
            ++lost;
        }
    });
    if (damaged) {
        const std::string sources = std::to_string(lost) + " source(s)";
        note = why.empty() ? store.path + ": " + *store.log.Damage() +
                                 "; the prerequisites recorded before the damage are kept, and " +
                                 "the next build compiles the " + sources + " left without any"
                           : store.path + " cannot be read: " + why +
                                 "; no prerequisites are known from it, and the next build " +
                                 "compiles the " + sources + " that have none";
    }
    return store;
}

bool SaveDependencies(DependencyStore& store, const ProjectElement& root, std::string& why) {
    const DependencyTable live = TreeDependencies(root);
    // A project that never recorded any prerequisite gets no log.
    if (live.empty() && store.log.Table().empty() && !platform::PathExists(store.path)) {
        store.inProjectFile = false;
        return true;
    }
    const std::string compacted = DependencyLog::Compacted(live);
    std::string appended;
    if (!store.rewrite) {
        for (const auto& [source, paths] : live) {
            appended += store.log.Change(source, paths);
        }
        // A source that lost its children is recorded without prerequisites.
        for (const auto& [source, paths] : DependencyTable(store.log.Table())) {
            if (!paths.empty() && live.count(source) == 0) {
                appended += store.log.Change(source, {});
            }
        }
    }
    if (store.rewrite || store.log.Size() > 2 * compacted.size()) {
        if (!platform::ReplaceFileAtomically(store.path, compacted, &why)) {
            return false;
        }
        store.log = DependencyLog::Read(compacted);
        store.rewrite = false;
        store.inProjectFile = false;
        return true;
    }
    std::string reason;
    if (!appended.empty() && !platform::AppendToFile(store.path, appended, &reason)) {
        why = "cannot append to " + store.path + ": " + reason;
        return false;
    }
    store.inProjectFile = false;
    return true;
}
