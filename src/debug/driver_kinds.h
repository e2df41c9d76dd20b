// The three kinds of hardware debug driver, each with its registry key of registered drivers and
// the export that identifies a library of that kind.
#pragma once

#include <span>
#include <string_view>

struct DriverKind {
    const char* name;  // "RDI", "JDI", "AGDI"
    int code;
    const char* registryKey;  // below HKEY_CURRENT_USER
    const char* marker;       // the export that a driver of this kind has
};

inline constexpr int kRdiDriver = 0;
inline constexpr int kJdiDriver = 1;
inline constexpr int kAgdiDriver = 2;

// The debugger's key, and the key above the kinds' keys (with its final "\").
inline constexpr const char* kDebuggerKey =
    "Software\\Lodestar\\Lodestar3\\Debuggers\\VexaDebugger";
inline constexpr const char* kTargetDllsKey =
    "Software\\Lodestar\\Lodestar3\\Debuggers\\VexaDebugger\\TargetDlls\\";

// The kinds in the order of their codes. The kinds' keys hold two backslashes before the kind's
// folder: that is their name.
inline constexpr DriverKind kDriverKinds[] = {
    {"RDI", kRdiDriver,
     "Software\\Lodestar\\Lodestar3\\Debuggers\\VexaDebugger\\TargetDlls\\\\RDIs",
     "WinRDI_GetRDIProcVec"},
    {"JDI", kJdiDriver,
     "Software\\Lodestar\\Lodestar3\\Debuggers\\VexaDebugger\\TargetDlls\\\\JDIs", "GetJDI"},
    {"AGDI", kAgdiDriver,
     "Software\\Lodestar\\Lodestar3\\Debuggers\\VexaDebugger\\TargetDlls\\\\AGDIs", "AG_Init"},
};

// The kind of a code; null for any other code.
const DriverKind* FindDriverKind(int code);
// The kind's code for its exact name; -1 for any other name.
int DriverKindCode(std::string_view name);
// The kind's name; "Unknown" for any other code.
const char* DriverKindName(int code);
