#include "builder/build_plan.h"

#include <cstring>
#include <unordered_map>

#include "builder/file_inclusion.h"
#include "builder/output_paths.h"
#include "config/attribute_values.h"
#include "config/file_types.h"
#include "config/project_paths.h"
#include "config/settings_keys.h"
#include "config/text_case.h"

namespace {

int IntAttribute(const ProjectElement* element, const char* name) {
    int value = 0;
    element->GetAttributeInt(name, &value);
    return value;
}

// The file's own modified flag, or the first one set on the groups above it.
int OwnFlag(const ProjectElement* file, const char* flag) {
    int own = IntAttribute(file, flag);
    for (const ProjectElement* e = file->parent;
         own == 0 && e != nullptr && e->name.Equals(element::kGroup); e = e->parent) {
        own = IntAttribute(e, flag);
    }
    return own;
}

// The sources' objects by name, to find a second source that writes the object of a first: its
// compile would overwrite the first one's object, and the link would miss it. Names are compared
// without regard to case, as the file system does.
class ObjectOwners {
public:
    explicit ObjectOwners(std::size_t files) { owners_.reserve(files); }

    // The error line when an earlier source writes object too; else empty.
    std::string Claim(const std::string& object, const ProjectElement* file) {
        auto [owner, added] = owners_.emplace(ToLowerCase(object), file);
        if (added) {
            return {};
        }
        return "error: " + std::string(AttributeText(owner->second, key::kRelativePath)) + " and " +
               std::string(AttributeText(file, key::kRelativePath)) + " are both compiled into " +
               object + "; give one of them another name\r\n";
    }

private:
    std::unordered_map<std::string, const ProjectElement*> owners_;
};

}  // namespace

BuildPlan::BuildPlan(BuildContext& context, const ElementList& files, bool rebuild,
                     ConfigurationModified modified)
    : context_(context),
      rebuild_(rebuild),
      modified_(modified),
      checkFolders_(CheckFoldersOf(PathsOf(context))) {
    FileInclusion inclusion;
    ObjectOwners owners(files.size());
    const std::string& outputFolder = PathsOf(context).outputFolder;
    for (ProjectElement* file : files) {
        if (!inclusion.Included(file)) {
            continue;
        }
        const int type = IntAttribute(file, key::kFileType);
        if (type == kFileLibrary || type == kFileObject) {
            linkInputs_.emplace_back(AttributeText(file, key::kRelativePath));
            inputTimes_.Add(context.disk.LastWriteTime(
                JoinProjectPath(checkFolders_.project, linkInputs_.back())));
            continue;
        }
        if (!IsSourceType(type)) {
            continue;
        }
        const bool assembler = type == kFileAssembler;
        PlannedSource& source = sources_.emplace_back();
        source.file = file;
        source.section = assembler ? element::kAssembler : element::kC;
        source.flag = assembler ? key::kAsmModified : key::kCModified;
        source.object = ObjectPathIn(outputFolder, file);
        if (std::string collision = owners.Claim(source.object, file); !collision.empty()) {
            collisions_.push_back(std::move(collision));
        }
        linkInputs_.push_back(source.object);
    }
}

DueReasons BuildPlan::Decide(const PlannedSource& source) {
    const bool assembler = std::strcmp(source.section, element::kAssembler) == 0;
    DueReasons reasons;
    reasons.rebuild = rebuild_;
    // The prerequisites are looked up once for both checks: no compile runs between them.
    std::optional<const HeaderSet*> recorded;
    const auto prerequisites = [&] {
        if (!recorded) {
            recorded =
                RecordedPrerequisites(context_, AttributeText(source.file, key::kRelativePath));
        }
        return recorded;
    };
    reasons.stale =
        !rebuild_ && NeedsCompile(context_, source.file, checkFolders_, prerequisites()) != 0;
    reasons.ownFlag = OwnFlag(source.file, source.flag) != 0;
    reasons.sameKind = assembler ? modified_.assembler : modified_.c;
    reasons.otherKind = assembler ? modified_.c : modified_.assembler;
    reasons.commandChanged =
        !reasons.Compiled() &&
        CompileCommandChanged(context_, source.section, source.file, checkFolders_, &sharedOptions_,
                              prerequisites()) != 0;

    anyOwnFlag_ = anyOwnFlag_ || reasons.ownFlag;
    if (reasons.Due()) {
        linkNeeded_ = true;
    } else {
        inputTimes_.Add(
            context_.disk.LastWriteTime(ObjectPathIn(checkFolders_.objects, source.file)));
    }
    return reasons;
}
