// The plug-in library's only export.
#include "debug/debug_state.h"
#include "plugin/entries.h"

#if defined(_WIN32)
#define VEXA_EXPORT __declspec(dllexport)
#else
#define VEXA_EXPORT __attribute__((visibility("default")))
#endif

// The host takes the table right after loading the plug-in; that is when the driver registry is
// opened, outside the system loader's lock, under which no registry call or message box belongs.
extern "C" VEXA_EXPORT PluginInterface* GetInterface() {
    static const bool registryOpened = (OpenDriverRegistry(), true);
    (void)registryOpened;
    return FillInterface();
}
