// The shape of the host's project document and the look-ups over it:
//   LodestarProject                 attributes of the host: ActiveConfiguration, Toolchain, Device
//     Configurations
//       Configuration  Name=...     one per configuration
//     Files
//       Filter  Name=...            groups, nested
//       File  RelativePath=...      files, in groups or directly below Files
//         FileConfiguration  Name=...   one per configuration, kept in step by the plug-in
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/project_element.h"

inline constexpr const char* kConfigurationsElement = "Configurations";
inline constexpr const char* kConfigurationElement = "Configuration";
inline constexpr const char* kFilesElement = "Files";
inline constexpr const char* kFileElement = "File";
inline constexpr const char* kGroupElement = "Filter";
inline constexpr const char* kFileConfigurationElement = "FileConfiguration";

inline constexpr const char* kNameAttribute = "Name";
inline constexpr const char* kRelativePathAttribute = "RelativePath";
inline constexpr const char* kActiveAttribute = "ActiveConfiguration";
inline constexpr const char* kToolchainAttribute = "Toolchain";
inline constexpr const char* kDeviceAttribute = "Device";

// An attribute's text, empty when it is missing.
std::string AttributeText(const ProjectElement* element, const char* name);

// The child of that name, created (empty) when it is missing; null when memory runs out.
ProjectElement* ChildOrNew(ProjectElement& parent, const char* name);
// A new element with one attribute, appended to parent; null when memory runs out.
ProjectElement* AppendNamed(ProjectElement& parent, const char* elementName,
                            const char* attributeName, const std::string& value);

// The "Configuration" elements in their order.
std::vector<ProjectElement*> Configurations(const ProjectElement& root);
ProjectElement* FindConfiguration(const ProjectElement& root, const std::string& name);
// The configuration that ActiveConfiguration names; null when there is none of that name.
ProjectElement* ActiveConfiguration(const ProjectElement& root);

// Calls visit for every "File" (with "Filter" groups walked, at any depth) below "Files".
void ForEachFile(const ProjectElement& root, const std::function<void(ProjectElement&)>& visit);
// The form in which the spellings of one stored path agree: "\" separators, no leading ".\"
// ("src/main.c", ".\src\main.c" and "src\main.c" all give "src\main.c").
std::string FilePathKey(std::string_view path);

// The file whose "RelativePath" is stored exactly, at any depth.
ProjectElement* FindStoredFile(const ProjectElement& root, const std::string& stored);
// The file that path names: the one stored exactly so, else the first whose stored path has the
// same FilePathKey. This is how file:PATH, deps, compile and file remove find a file.
ProjectElement* FindFile(const ProjectElement& root, const std::string& path);
// The group of that "Name", at any depth.
ProjectElement* FindGroup(const ProjectElement& root, const std::string& name);

// Gives a file its per-configuration child for one configuration.
bool AddFileConfiguration(ProjectElement& file, const std::string& configuration);
