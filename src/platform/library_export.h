// Marks a function as an export of the library being built: what the system's loader finds by
// name (GetProcAddress, dlsym). Use it on extern "C" functions only, so that the name is the
// function's name.
#pragma once

#if defined(_WIN32)
#define VEXA_EXPORT __declspec(dllexport)
#else
#define VEXA_EXPORT __attribute__((visibility("default")))
#endif
