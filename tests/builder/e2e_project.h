// A project on disk built by the staged lodestar, with the staged plug-in and the toolchain shim
// in front of the machine's own compiler, assembler, linker and make.
#pragma once

#include <string>
#include <vector>

#include "host/lodestar_runner.h"
#include "platform/platform.h"

using Strings = std::vector<std::string>;

class E2eProject {
public:
    // A new project "demo.prj" with the configuration Debug, in folder (relative to a scratch
    // folder; empty for the scratch folder itself).
    explicit E2eProject(const std::string& folder = "");

    // The project folder, host form, and a path in it.
    const std::string& Folder() const { return folder_; }
    std::string InProject(const std::string& relative) const { return folder_ + "\\" + relative; }
    const ScratchFolder& Scratch() const { return runner_.Folder(); }

    // Writes a file of the project folder, making its folders; it gets an old time.
    void Write(const std::string& relative, const std::string& text) const;
    // Adds a file of the project folder by its absolute path, as a user picks it (stored
    // ".\relative"), optionally into a group.
    void Add(const std::string& relative, const std::string& group = "") const;
    void AddGroup(const std::string& name) const;
    void Set(const std::string& target, const std::string& key, const std::string& value) const;
    std::string Get(const std::string& target, const std::string& key) const;

    // lodestar PROJECT ARGS..., in the scratch folder.
    LodestarResult Run(const std::vector<std::string>& arguments) const;
    LodestarResult Build() const { return Run({"build"}); }
    LodestarResult Rebuild() const { return Run({"rebuild"}); }

    // Options put before the project on every run (--host-folder DIR).
    std::vector<std::string> options;

    // Makes a file newer than every file of the project, or old again.
    void Touch(const std::string& relative) const;
    void Age(const std::string& relative) const;

    // The names of a folder of the project, sorted.
    Strings FilesIn(const std::string& relative) const;

private:
    LodestarRunner runner_;
    std::string folder_;
    std::string project_;
};

// The lines of an output, without their line ends.
Strings LinesOf(const std::string& output);
// The sources that an output shows compiled or assembled, in order.
Strings CompiledIn(const std::string& output);
// Copies a folder tree, host form.
void CopyTree(const std::string& from, const std::string& to);
// The sources of this repository's example projects, host form.
std::string ExamplesFolder();

// The four sources of the usual test project: startup.s in the group "Startup"; main.c including
// a.h and b.h; util.c including b.h; other.c including a.h.
void WriteDemoSources(const E2eProject& project);
