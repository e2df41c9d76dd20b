// The project tree in the project file's JSON form. Each element is one object
//   {"name": "...", "attributes": {"Key": "value", ...}, "children": [ ... ]}
// with its attributes in their order; the texts are spelled as stored_text.h describes.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "document/project_element.h"

inline constexpr const char* kRootElementName = "LodestarProject";

// The JSON form of an element and everything below it; without the children that leave reports
// true for.
nlohmann::ordered_json ElementToJson(const ProjectElement& element,
                                     bool (*leave)(const ProjectElement& parent,
                                                   const ProjectElement& child) = nullptr);

// True for the children that the project file leaves out: the prerequisites of sources
// ("Dependency" children of a source's "File"), which go into the dependency log.
bool IsSourcePrerequisite(const ProjectElement& parent, const ProjectElement& child);

// The text of the project file for a tree: two-space indentation and a final line end. The
// prerequisites of sources ("Dependency" children of a source's "File") are left out: they go
// into the dependency log (dependency_store.h).
std::string ProjectText(const ProjectElement& root);
// The same layout for any subtree, as "show" prints it.
std::string ElementText(const ProjectElement& element);

// Why a project text cannot be taken.
struct ProjectTextError {
    int line = 1;
    std::string message;
};

// The tree of a project file's text (the root named kRootElementName), or the first fault with
// its line. The caller owns the tree and deletes it with ProjectElement::Delete.
std::variant<ProjectElement*, ProjectTextError> ReadProjectText(std::string_view text);
// The same through the reader of every form (ReadProjectText reads lodestar's own plain form
// faster, plain_project_reader.h, and hands it everything else).
std::variant<ProjectElement*, ProjectTextError> ReadFullProjectText(std::string_view text);
