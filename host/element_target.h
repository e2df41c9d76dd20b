// The TARGET of get, set, show and settings: which element of the project a command works on.
//   project            the root
//   config             the active configuration
//   config:NAME        the configuration of that "Name"
//   file:PATH          the file whose "RelativePath" is PATH
//   group:NAME         the group of that "Name"
// each optionally followed by "/" and the name of a child element ("config/VEXA_CParam").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/project_element.h"

struct ElementTarget {
    enum class Kind { Project, ActiveConfiguration, Configuration, File, Group };

    Kind kind = Kind::Project;
    std::string name;   // of the configuration, file or group
    std::string child;  // empty: the element itself

    friend bool operator==(const ElementTarget&, const ElementTarget&) = default;
};

// The readings of a target text, the preferred first; empty when the text is no target. A name
// may itself hold "/" (a path "src/main.c"), so a named target has two readings when it does:
// the whole name, then the name up to its last "/" with the rest as the child.
std::vector<ElementTarget> ReadTarget(std::string_view text);

// What a target found: the element, or why there is none.
struct TargetLookup {
    ProjectElement* element = nullptr;
    std::string error;
    // When the element was found but not its child: the element and the child's name.
    ProjectElement* parent = nullptr;
    std::string missingChild;
};

// The targets of a project, for a mistyped one and for completion: project, config, each
// config:NAME, file:PATH (with "/" and without a leading ".\"), group:NAME.
std::vector<std::string> TargetNames(const ProjectElement& root);

// The element that a target text names in the project. With createChild, a missing child
// element of a found element is created (empty); otherwise it is an error.
TargetLookup FindTarget(ProjectElement& root, std::string_view text, bool createChild);

// Whether one of the readings of a target text names a child element of that name.
bool TargetNamesChild(std::string_view text, std::string_view child);
