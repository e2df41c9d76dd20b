// The marker functions of the sample drivers. The plug-in only looks for their names; the host's
// debugger would call them, and gets nothing from these.
#pragma once

#include "platform/library_export.h"

#define DRIVER_EXPORT extern "C" VEXA_EXPORT
