// Runs the staged lodestar as a child process in a scratch folder that holds the project.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scratch_folder.h"

// The staged lodestar, host form.
std::string LodestarProgram();

struct LodestarResult {
    int status = -1;
    std::string output;  // standard output and standard error together
};

// Prints a result in a test's failure message.
std::ostream& operator<<(std::ostream& stream, const LodestarResult& result);
// Whether the result's output holds part.
bool Says(const LodestarResult& result, const std::string& part);

class LodestarRunner {
public:
    LodestarRunner();

    // lodestar PROJECT ARGS..., with the project file demo.prj of the scratch folder.
    LodestarResult Run(const std::vector<std::string>& arguments) const;
    // lodestar ARGS..., as given.
    LodestarResult RunRaw(const std::vector<std::string>& arguments) const;
    // lodestar PROJECT ARGS... at a pseudo-terminal, as a user's terminal would run it (Linux).
    LodestarResult RunInTerminal(const std::vector<std::string>& arguments) const;
    // lodestar ARGS..., as given, with only its standard output kept.
    LodestarResult RunForStandardOutput(const std::vector<std::string>& arguments) const;
    // Run, expecting status 0; gives the output.
    std::string Ok(const std::vector<std::string>& arguments) const;

    // The project file as it is on disk, and as JSON.
    std::string ProjectText() const;
    nlohmann::json Project() const;

    const ScratchFolder& Folder() const { return folder_; }
    // The project file's path, host form and the system's own form.
    std::string ProjectPath() const { return folder_.Inside("demo.prj"); }
    // The system's own spelling of a path in the scratch folder.
    std::string Native(const std::string& name) const;

private:
    ScratchFolder folder_;
};

// The children of a JSON element that carry a name, and the value of an attribute.
std::vector<nlohmann::json> ChildrenNamed(const nlohmann::json& element, const std::string& name);
std::string AttributeOf(const nlohmann::json& element, const std::string& key);
