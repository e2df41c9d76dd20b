// The file names of the cross tools.
#pragma once

inline constexpr const char* kCompilerName = "mcore-elf-gcc.exe";
inline constexpr const char* kAssemblerName = "mcore-elf-as.exe";
inline constexpr const char* kLinkerName = "mcore-elf-ld.exe";
inline constexpr const char* kArchiverName = "mcore-elf-ar.exe";
inline constexpr const char* kObjcopyName = "mcore-elf-objcopy.exe";
inline constexpr const char* kSizeName = "mcore-elf-size.exe";

// Below the host folder: where the host's own toolchain lives.
inline constexpr const char* kBundledToolchainFolder = "Build\\vexa-elf-gcc\\bin";
// Below the host folder: the toolchain store library.
inline constexpr const char* kToolchainStore = "opt\\Toolset.dll";
