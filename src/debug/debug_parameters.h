// What the host's debugger asks for before a session (slot 10): the launch record filled from the
// current configuration's "VEXA_Debug" and "VEXA_Output" sections.
#pragma once

#include "config/build_config.h"
#include "config/host_services.h"
#include "debug/debug_state.h"

// Fills the record (a DebugLaunchRecord) step by step and stops at the first value it cannot use;
// what it wrote before stays written. 1 when every value was filled. Every call counts in state.
int FillDebugParameters(const BuildConfig& model, HostServices& host, DebugState& state,
                        void* record);
