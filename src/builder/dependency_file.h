// Reading the make-syntax dependency files that the compiler writes next to each object.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/build_context.h"

// The prerequisites of the source with that name in a dependency file (make syntax, as
// make_rules.h reads it): the rule that lists a file of that name among its prerequisites gives
// its other prerequisites, and every rule of the same targets adds its own; a rule of a header
// alone ("a.h:", as -MP writes) adds none. "/" becomes "\". None when no rule lists the source.
// exists tells whether a file can be found; resolveMissing gives the path that stands for a last
// name on a line that cannot be found (the compiler's own headers, named through "..").
std::optional<std::vector<std::string>> ParseDependencyText(
    std::string_view text, std::string_view sourceName,
    const std::function<bool(const std::string&)>& exists,
    const std::function<std::string(const std::string&)>& resolveMissing);

// Reads the dependency file of a project-relative source beside its object and replaces the
// source's recorded prerequisites with what it lists; nothing changes when there is no such file
// or it does not name the source.
void ReadDependencyFile(BuildContext& context, const std::string& sourcePath);
