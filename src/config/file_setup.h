// A new file of the project: its type and object name.
#pragma once

#include "config/build_config.h"
#include "config/file_types.h"
#include "config/host_services.h"

// Classifies a new "File" element ("FileType", and "Output" for a source) and lists it in the
// model when the build uses it.
void SetUpFile(HostServices& host, BuildConfig& model, ProjectElement* file);
