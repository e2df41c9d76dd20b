// Whether a file takes part in the build: the first "IncBld" other than 2 from the file upwards
// decides; a "VEXA_FileCfg" without it counts as 0. What the elements above a file decide is the
// same for all of their files, so it is looked up once per element: a group of 1,000 files is
// searched for its own settings once, not 1,000 times.
#pragma once

#include <optional>
#include <unordered_map>

#include "document/project_element.h"

class FileInclusion {
public:
    bool Included(const ProjectElement* file);

private:
    static std::optional<bool> Decided(const ProjectElement* element);
    bool Inherited(const ProjectElement* element);

    std::unordered_map<const ProjectElement*, bool> known_;
};
