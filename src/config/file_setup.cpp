/*
 * Derives a new file's type and object name from its "RelativePath", stores them through the host
 * and lists build inputs in the model.
 */
#include "config/file_setup.h"

#include "config/attribute_values.h"
#include "config/settings_keys.h"

void SetUpFile(HostServices& host, BuildConfig& model, ProjectElement* file) {
    if (file == nullptr) {
        return;
    }
    std::string path(AttributeText(file, key::kRelativePath));
    int type = FileTypeOf(path);
    bool changed = ChangeThroughCopy(host, file, [&](ProjectElement& copy) {
        copy.SetAttributeInt(key::kFileType, type);
        if (IsSourceType(type)) {
            copy.SetAttribute(key::kObject, ObjectNameOf(path).c_str());
        }
    });
    // The list receives the host's element, not the clone, which is already deleted here.
    if (changed && IsBuildInputType(type)) {
        AddUnique(model.files, file);
    }
}
