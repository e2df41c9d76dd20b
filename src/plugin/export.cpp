// The plug-in library's only export.
#include "platform/library_export.h"
#include "plugin/application.h"
#include "plugin/entries.h"

// The host takes the table right after loading the plug-in; that is when the driver registry is
// opened, outside the system loader's lock, under which no registry call or message box belongs.
extern "C" VEXA_EXPORT PluginInterface* GetInterface() {
    static const bool registryOpened = (TheApp().drivers.emplace(), true);
    (void)registryOpened;
    return FillInterface();
}
