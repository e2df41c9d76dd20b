/*
 * Climbs the parent links until a level gives a decision of its own; passing the top gives true.
 * Answers for the levels above a file are kept by element address and not dropped, so a
 * FileInclusion must not outlive a change to the tree or its settings.
 */
#include "builder/file_inclusion.h"

#include "config/settings_keys.h"

bool FileInclusion::Included(const ProjectElement* file) {
    std::optional<bool> own = Decided(file);
    return own ? *own : Inherited(file->parent);
}

std::optional<bool> FileInclusion::Decided(const ProjectElement* element) {
    if (const ProjectElement* settings = element->FindChild(element::kFileConfig)) {
        int include = 0;
        settings->GetAttributeInt(key::kIncludeInBuild, &include);
        if (include != 2) {
            return include != 0;
        }
    }
    return std::nullopt;
}

bool FileInclusion::Inherited(const ProjectElement* element) {
    if (element == nullptr) {
        return true;
    }
    auto known = known_.find(element);
    if (known != known_.end()) {
        return known->second;
    }
    std::optional<bool> own = Decided(element);
    const bool included = own ? *own : Inherited(element->parent);
    known_.emplace(element, included);
    return included;
}
