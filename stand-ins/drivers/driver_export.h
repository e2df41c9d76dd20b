// The marker functions of the sample drivers. The plug-in only looks for their names; the host's
// debugger would call them, and gets nothing from these.
#pragma once

#if defined(_WIN32)
#define DRIVER_EXPORT extern "C" __declspec(dllexport)
#else
#define DRIVER_EXPORT extern "C" __attribute__((visibility("default")))
#endif
