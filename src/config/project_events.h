// What the model does when the host creates, opens, removes or renames parts of its project: new
// configurations and files get their defaults, the lists follow the document, and every file's
// per-configuration children follow the configurations' names.
#pragma once

#include "config/build_config.h"
#include "config/header_map.h"
#include "config/host_services.h"
#include "platform/file_system.h"

// A new "Configuration" gets its target keys, its six sections and its folder below the project
// folder; a new "File" its type and object name. Other elements are left alone.
void SetUpNewElement(HostServices& host, BuildConfig& model, platform::FileSystem& disk,
                     ProjectElement* element);

// The project is open with activeName as its active configuration: on the first call after the
// host's record arrived (scanLists) the lists are filled from the document; the configuration's
// folder and listing folder are made; the recorded prerequisites are taken from the document when
// none are known yet.
void OpenActiveConfiguration(BuildConfig& model, platform::FileSystem& disk, HeaderMap& headers,
                             const ProjectElement* root, const char* activeName, bool scanLists);

// The element leaves the document: it leaves the lists, and a configuration takes its children
// of every file with it.
void ForgetElement(HostServices& host, BuildConfig& model, ProjectElement* element);

// The configuration now called newName was renamed: its automatic output names, the children of
// every file that carry its old name, its "OldName" and its folder follow.
void RenameConfiguration(HostServices& host, BuildConfig& model, platform::FileSystem& disk,
                         const char* newName);
