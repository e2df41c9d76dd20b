#include "dependency_store.h"

#include "dependency_elements.h"
#include "platform/platform.h"
#include "project_tree.h"

namespace {

// The largest log that is read; one beyond it is taken as damaged and rebuilt.
constexpr std::uint64_t kMaxLogSize = 256ull * 1024 * 1024;

int FileType(const ProjectElement& file) {
    // Zero is none of the source types, so a call that leaves type alone makes the element no
    // source.
    int type = 0;
    file.GetAttributeInt("FileType", &type);
    return type;
}

// Writes the log anew with compacted alone.
bool WriteAnew(DependencyStore& store, const std::string& compacted, std::string& why) {
    const platform::Result<void> written =
        platform::ReplaceFileAtomically(store.path, compacted, platform::Links::DoNotFollow);
    if (!written) {
        why = written.Why();
        store.rewrite = true;
        return false;
    }
    store.log = DependencyLog::Read(compacted);
    store.rewrite = false;
    store.inProjectFile = false;
    return true;
}

// Retires the records that changes replace, then appends the new ones. A log that this leaves
// in doubt is written anew at the next save; meanwhile its sources have no record, or a
// retired one, never an outdated one.
bool Apply(DependencyStore& store, const std::vector<DependencyLog::Append>& changes,
           std::string& why) {
    std::string records;
    for (const DependencyLog::Append& change : changes) {
        if (change.retire && !platform::OverwriteInFile(store.path, *change.retire,
                                                        {&DependencyLog::kRetiredByte, 1})) {
            why = "cannot write to " + store.path;
            store.rewrite = true;
            return false;
        }
        records += change.records;
    }
    if (records.empty()) {
        return true;
    }
    if (const platform::Result<void> appended = platform::AppendToFile(store.path, records);
        !appended) {
        why = "cannot append to " + store.path + ": " + appended.Why();
        store.rewrite = true;
        return false;
    }
    return true;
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

namespace {

void RemoveDependencies(ProjectElement& file) {
    for (ProjectElement* child = file.firstChild; child != nullptr;) {
        ProjectElement* next = child->nextSibling;
        if (child->name.Equals(kDependencyElement)) {
            file.DetachChild(child);
            ProjectElement::Delete(child);
        }
        child = next;
    }
}

}  // namespace

void ReplaceDependencies(ProjectElement& file, const std::vector<std::string>& paths) {
    RemoveDependencies(file);
    AppendBlockChildren(file, kDependencyElement, kRelativePathAttribute, paths);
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
            // Elements that store the same path share one entry, and the later one in the walk
            // wins.
            table[AttributeText(&file, kRelativePathAttribute)] = std::move(paths);
        }
    });
    return table;
}

DependencyStore OpenDependencies(ProjectElement& root, const std::string& projectFile,
                                 std::string& note, bool& changed, bool attach) {
    DependencyStore store;
    store.path = DependencyLogPath(projectFile);
    note.clear();
    changed = false;
    std::string bytes;
    std::string why;  // why a log that is there cannot be read
    const bool present = platform::PathExists(store.path);
    if (present) {
        platform::Result<std::string> read =
            platform::ReadRegularFile(store.path, kMaxLogSize, platform::Links::DoNotFollow);
        if (read) {
            bytes = std::move(*read);
        } else {
            why = read.Why();
        }
    }
    // A command that has no use for the prerequisites and saves nothing needs only to know
    // that the log is sound: it reads the records only to say what a damage lost.
    if (!attach && present && why.empty() && !DependencyLog::Check(bytes).Damage()) {
        return store;
    }
    store.log = DependencyLog::Read(bytes);
    const bool damaged = present && store.log.Damage().has_value();
    store.rewrite = !present || damaged;
    if (!present) {
        store.log = DependencyLog();
    }

    const DependencyNumbers& logged = store.log.Numbers();
    // Every source's children in one block, sized for all that the log records, with one copy of
    // each path that the children share.
    std::size_t count = 0;
    std::size_t valueBytes = 0;
    if (attach) {
        for (const auto& [source, numbers] : logged) {
            count += numbers.size();
        }
        if (count > 0) {
            valueBytes = BlockChildren::ValueBytes(store.log.Paths());
        }
    }
    BlockChildren block(kDependencyElement, kRelativePathAttribute, count, valueBytes);
    std::vector<ElementString> texts;
    if (count > 0) {
        texts.reserve(store.log.Paths().size());
        for (const std::string& path : store.log.Paths()) {
            texts.push_back(block.Place(path));
        }
    }
    int lost = 0;
    ForEachFile(root, [&](ProjectElement& file) {
        if (!IsSourceFile(file)) {
            return;
        }
        auto found = logged.find(AttributeText(&file, kRelativePathAttribute));
        if (found != logged.end()) {
            if (attach) {
                RemoveDependencies(file);
                // A source stored twice has no room left in the block: it gets a block of its own.
                if (!block.Append(file, found->second, texts)) {
                    std::vector<std::string> paths;
                    for (const std::uint32_t number : found->second) {
                        paths.push_back(store.log.Paths()[number]);
                    }
                    AppendBlockChildren(file, kDependencyElement, kRelativePathAttribute, paths);
                }
            }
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
    if (live.empty() && store.log.Numbers().empty() && !platform::PathExists(store.path)) {
        store.inProjectFile = false;
        return true;
    }
    const std::string compacted = DependencyLog::Compacted(live);
    std::vector<DependencyLog::Append> changes;
    if (!store.rewrite) {
        for (const auto& [source, paths] : live) {
            changes.push_back(store.log.Change(source, paths));
        }
        // A source that lost its children is recorded without prerequisites.
        std::vector<std::string> lost;
        for (const auto& [source, numbers] : store.log.Numbers()) {
            if (!numbers.empty() && live.count(source) == 0) {
                lost.push_back(source);
            }
        }
        for (const std::string& source : lost) {
            changes.push_back(store.log.Change(source, {}));
        }
    }
    if (store.rewrite || store.log.Size() > 2 * compacted.size()) {
        return WriteAnew(store, compacted, why);
    }
    if (!Apply(store, changes, why)) {
        return false;
    }
    store.inProjectFile = false;
    return true;
}

bool RecordDependencies(DependencyStore& store, const ProjectElement& root,
                        const std::string& source, const std::vector<std::string>& paths,
                        std::string& why) {
    if (store.rewrite) {
        return WriteAnew(store, DependencyLog::Compacted(TreeDependencies(root)), why);
    }
    return Apply(store, {store.log.Change(source, paths)}, why);
}
