// A project document for the option builders and the Makefile: one configuration "Debug" with the
// six sections holding a new configuration's values, a file tree, and the model that reads them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "config/build_config.h"
#include "toolchain/assembler_options.h"
#include "toolchain/compiler_options.h"
#include "toolchain/linker_options.h"
#include "toolchain/makefile_writer.h"

class SampleProject {
public:
    SampleProject();
    ~SampleProject();
    SampleProject(const SampleProject&) = delete;
    SampleProject& operator=(const SampleProject&) = delete;

    // What the tests set: a key and its value; a null value removes the key.
    using Values = std::vector<std::pair<const char*, const char*>>;
    static void Set(ProjectElement* element, const Values& values);
    static void Remove(ProjectElement* element, const char* key);

    // The child of that name, created when missing.
    static ProjectElement* Section(ProjectElement* parent, const char* name);
    ProjectElement* AddGroup(const char* name, ProjectElement* parent = nullptr);
    // A file element of the given type, listed in the model's file list.
    ProjectElement* AddFile(const char* path, const char* type, ProjectElement* group = nullptr);

    ProjectElement* c() const { return configuration->FindChild("VEXA_CParam"); }
    ProjectElement* assembler() const { return configuration->FindChild("VEXA_AsmParam"); }
    ProjectElement* linker() const { return configuration->FindChild("VEXA_Linker"); }
    ProjectElement* output() const { return configuration->FindChild("VEXA_Output"); }

    ProjectElement* root;
    ProjectElement* configuration;
    ProjectElement* filesElement;
    BuildConfig config;
};

// The quoted built-in include folder of the compiler at C:\Vexa\bin.
inline constexpr const char* kToolchainInclude = " -I\"C:\\Vexa\\mcore-elf\\include\"";
