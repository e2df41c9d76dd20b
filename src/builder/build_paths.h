// Where one build puts what it makes: the image and its companions, the folders, and each
// source's object and dependency file. They follow from the configuration in use ("OutName") and
// the project folder, worked out once when a build begins and read from the build's context by
// every step.
#pragma once

#include <string>
#include <string_view>

#include "config/build_config.h"

struct BuildContext;

struct BuildPaths {
    // The project folder, from the project file.
    std::string projectFolder;
    // The image's folder and base name, usually relative to the project folder (".\Debug\app").
    std::string image;
    // The image's folder with its final "\" (".\Debug\"); empty when the image has no folder.
    std::string outputFolder;
    // The image's folder joined to the project folder, with its final "\": where objects,
    // dependency files and the image go ("Z:\p\Debug\").
    std::string objectFolder;
    // The image and the files made from it, each the image's path and an extension.
    std::string elf;      // ".elf"
    std::string archive;  // ".a"
    std::string map;      // ".map"
    std::string hex;      // ".hex"
    std::string bin;      // ".bin"
    std::string eeprom;   // ".eep"
    std::string dump;     // ".obj", the object-dump listing

    // Where a source's object lies, relative to the project folder: the output folder and the
    // file's "Output" (".\Debug\main.o").
    std::string ObjectPathOf(const ProjectElement* file) const;
    // The object the compiler is told to write for a source: the object folder, the source's
    // stem and ".o"; the object folder and "o" for a source without an extension.
    std::string CompiledObjectOf(std::string_view sourcePath) const;
    // The dependency file the compiler writes beside it: the object folder, the source's stem and
    // ".d"; empty for a source without an extension.
    std::string DependencyFileOf(std::string_view sourcePath) const;
};

// The paths of the model's configuration in use, as they are now.
BuildPaths BuildPathsOf(const BuildConfig& model);

// The paths of the context's build: those it worked out when it began, or, for a step that runs
// outside a build, the model's as they are when it first asks.
const BuildPaths& PathsOf(BuildContext& context);
