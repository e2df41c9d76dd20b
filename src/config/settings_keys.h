// Every element name and settings key of the project document. This is the one place that spells
// them; all other code names a key through these constants. What each key holds, and its defaults,
// are in the settings table (config/settings_table.h).
#pragma once

#include <span>

namespace element {
inline constexpr const char* kConfigurations = "Configurations";
inline constexpr const char* kConfiguration = "Configuration";
inline constexpr const char* kFiles = "Files";
inline constexpr const char* kFile = "File";
inline constexpr const char* kGroup = "Filter";
// A file element of the host's for a header, which may come without "FileType".
inline constexpr const char* kHeader = "Header";
inline constexpr const char* kProjectRoot = "LodestarProject";

inline constexpr const char* kOutput = "VEXA_Output";
inline constexpr const char* kUser = "VEXA_User";
inline constexpr const char* kC = "VEXA_CParam";
inline constexpr const char* kAssembler = "VEXA_AsmParam";
inline constexpr const char* kLinker = "VEXA_Linker";
inline constexpr const char* kDebug = "VEXA_Debug";
inline constexpr const char* kFileConfig = "VEXA_FileCfg";
}  // namespace element

namespace key {
// On the configuration element.
inline constexpr const char* kName = "Name";
inline constexpr const char* kOldName = "OldName";
inline constexpr const char* kClockDefine = "F_CPU";
inline constexpr const char* kClock = "CLK";
inline constexpr const char* kExternalRom = "XROM";
inline constexpr const char* kExternalRam = "XRAM";
inline constexpr const char* kInternalRom = "IROM";
inline constexpr const char* kInternalRam = "IRAM";
inline constexpr const char* kOldDevice = "OldCPU";
inline constexpr const char* kCoreName = "DEV_NAME";
inline constexpr const char* kVendor = "VENDOR";
inline constexpr const char* kDevice = "DEVICE";
inline constexpr const char* kBigEndian = "Big_endian";
inline constexpr const char* kExternalMake = "EXTMK";
inline constexpr const char* kMakefile = "mk";
inline constexpr const char* kCModified = "cModify";
inline constexpr const char* kAsmModified = "asModify";
inline constexpr const char* kLinkModified = "linkModify";

// "VEXA_Output".
inline constexpr const char* kOutName = "OutName";
inline constexpr const char* kOutType = "OutType";
inline constexpr const char* kOutMakefile = "OutMK";
inline constexpr const char* kOutHex = "OutHex";
inline constexpr const char* kOutList = "OutList";
inline constexpr const char* kDebugInfo = "Debug";

// "VEXA_User".
inline constexpr const char* kBeforeCompile = "BfC";
inline constexpr const char* kBeforeBuild = "BfB";
inline constexpr const char* kAfterBuild = "AfB";
inline constexpr const char* kBeep = "Beep";
inline constexpr const char* kStartDebug = "SDebug";

// "VEXA_CParam" and "VEXA_AsmParam".
inline constexpr const char* kDefines = "Def";
inline constexpr const char* kUndefines = "uDef";
inline constexpr const char* kIncludes = "Inc";
inline constexpr const char* kMisc = "Misc";
inline constexpr const char* kOptimize = "Opt";
inline constexpr const char* kCode = "Code";
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kList = "List";

// "VEXA_Linker" (also "Misc", "Code" and "List").
inline constexpr const char* kMiscEnd = "Misc_end";
inline constexpr const char* kUseDefaultScript = "UseDef";
inline constexpr const char* kScript = "Sct";
inline constexpr const char* kLibraries = "Lib";
inline constexpr const char* kStandardLibraries = "Lib_cm";
inline constexpr const char* kLibraryFolders = "Libpath";
inline constexpr const char* kEntry = "Seg";
inline constexpr const char* kRomAddress = "Rom";
inline constexpr const char* kRamAddress = "Ram";
inline constexpr const char* kBssAddress = "bss";

// "VEXA_Debug".
inline constexpr const char* kDebugType = "DbgType";
inline constexpr const char* kSimulator = "sfSIM";
inline constexpr const char* kHardware = "hwSIM";
inline constexpr const char* kDriver = "Drv";
inline constexpr const char* kServerOptions = "SrvOpt";
inline constexpr const char* kSimulatorMemory = "SfMem";
inline constexpr const char* kAppPath = "AppPath";

// "File" elements and "VEXA_FileCfg".
inline constexpr const char* kRelativePath = "RelativePath";
inline constexpr const char* kFileType = "FileType";
inline constexpr const char* kObject = "Output";
inline constexpr const char* kLocalConfigure = "LocalConfigure";
inline constexpr const char* kIncludeInBuild = "IncBld";
inline constexpr const char* kUseLocal = "UseLocl";
// The memory regions that the file properties page shows for a file's code and constants, its
// zero-initialised data and its other data.
inline constexpr const char* kCodeRegion = "ro";
inline constexpr const char* kZeroDataRegion = "bss";
inline constexpr const char* kOtherDataRegion = "rw";
}  // namespace key

// The properties of a device record that the plug-in reads ("CPU=CLOCK(20000000) IROM(...)"), and
// the items of its "CPU" property, which carry the names of the keys they fill.
namespace device_property {
inline constexpr const char* kCpu = "CPU";
inline constexpr const char* kClock = "CLOCK";
inline constexpr const char* kCoreType = "CPUTYPE";
inline constexpr const char* kInternalRom = key::kInternalRom;
inline constexpr const char* kInternalRam = key::kInternalRam;
}  // namespace device_property

namespace defaults {

inline constexpr const char* kNoExternalRegions = "0,0,0,0#0,0,0,0#0,0,0,0";
inline constexpr const char* kNoInternalRegions = "0,0,0,0#0,0,0,0";
inline constexpr const char* kNoUserCommands = "0,<>#0,<>";

}  // namespace defaults
