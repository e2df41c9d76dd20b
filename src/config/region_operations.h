// The memory regions of a configuration: deriving the internal ones from the device.
#pragma once

#include "config/build_config.h"
#include "config/host_services.h"
#include "config/memory_regions.h"

// Derives "IROM" and "IRAM" again, with "OldCPU" and "CLK", when the model's device differs from
// the one they came from.
void RefreshInternalRegions(HostServices& host, const BuildConfig& model,
                            ProjectElement* configuration);
// The device page's form of the internal regions, set on an element the caller owns.
void SetIromFromDevice(const DeviceCopy& device, ProjectElement* configuration);
void SetIramFromDevice(const DeviceCopy& device, ProjectElement* configuration);
