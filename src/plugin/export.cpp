// The plug-in library's only export.
#include "plugin/entries.h"

#if defined(_WIN32)
#define VEXA_EXPORT __declspec(dllexport)
#else
#define VEXA_EXPORT __attribute__((visibility("default")))
#endif

extern "C" VEXA_EXPORT PluginInterface* GetInterface() { return FillInterface(); }
