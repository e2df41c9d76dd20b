// The default writers: what a new or renewed configuration gets, and the automatic output names
// that follow its name. Every write goes through a copy of the host's element.
#pragma once

#include "config/build_config.h"
#include "config/host_services.h"

// The target keys of a new or renewed configuration, written onto the element itself: the
// defaults, "OldName", "CLK" from the host's clock, the internal regions and "OldCPU" from the
// device.
void WriteTargetDefaults(HostServices& host, const BuildConfig& model,
                         ProjectElement* configuration);
// The default keys of one of the six sections of a configuration; nothing for other names.
void WriteSectionDefaults(HostServices& host, const BuildConfig& model, const char* sectionName,
                          ProjectElement* section);
// The automatic output names of a configuration's "VEXA_Output" after its name changed.
void UpdateOutputNames(HostServices& host, const BuildConfig& model, ProjectElement* outputSection,
                       const char* newName);
// Writes "IncBld" and "UseLocl" of a new "VEXA_FileCfg".
void WriteFileCfgDefaults(HostServices& host, ProjectElement* section);
