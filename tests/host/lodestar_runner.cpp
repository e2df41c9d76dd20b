#include "lodestar_runner.h"

#include <ostream>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/test_files.h"

std::string LodestarProgram() {
    return BuildTreePath(LODESTAR_PROGRAM);
}

std::ostream& operator<<(std::ostream& stream, const LodestarResult& result) {
    return stream << "status " << result.status << ", output:\n" << result.output;
}

bool Says(const LodestarResult& result, const std::string& part) {
    return result.output.find(part) != std::string::npos;
}

// The variable is set in the test's own process for the child to inherit, so the newest runner's
// folder counts.
LodestarRunner::LodestarRunner() {
    // The plug-in's registry goes into the scratch folder, never into the user's own.
    platform::SetEnv("LODESTAR_REGISTRY", Native("registry.txt"));
}

std::string LodestarRunner::Native(const std::string& name) const {
    return platform::NativePath(folder_.Inside(name));
}

LodestarResult LodestarRunner::RunRaw(const std::vector<std::string>& arguments) const {
    std::string line = platform::QuoteArgument(LodestarProgram());
    for (const std::string& argument : arguments) {
        line += " " + platform::QuoteArgument(argument);
    }
    platform::ProcessResult process = platform::RunCaptured(line, folder_.Path(), 1 << 20);
    EXPECT_TRUE(process.started) << line;
    // A process that did not start gives -1, which matches none of the statuses the tests expect.
    return {process.started ? static_cast<int>(process.exitCode) : -1, process.output};
}

LodestarResult LodestarRunner::RunForStandardOutput(
    const std::vector<std::string>& arguments) const {
    std::string line = platform::QuoteArgument(LodestarProgram());
    for (const std::string& argument : arguments) {
        line += " " + platform::QuoteArgument(argument);
    }
    const std::string file = folder_.Inside("standard-output.txt");
    platform::ProcessResult process = platform::RunToFile(line, folder_.Path(), file);
    EXPECT_TRUE(process.started) << line;
    std::string output;
    platform::ReadWholeFile(file, output);
    platform::RemoveFile(file);
    return {process.started ? static_cast<int>(process.exitCode) : -1, output};
}

LodestarResult LodestarRunner::RunInTerminal(const std::vector<std::string>& arguments) const {
    std::string line = platform::QuoteArgument(LodestarProgram()) + " " +
                       platform::QuoteArgument(platform::NativePath(ProjectPath()));
    for (const std::string& argument : arguments) {
        line += " " + platform::QuoteArgument(argument);
    }
    platform::ProcessResult process = platform::RunInTerminal(line, folder_.Path());
    EXPECT_TRUE(process.started) << line << ": " << process.why;
    return {process.started ? static_cast<int>(process.exitCode) : -1, process.output};
}

LodestarResult LodestarRunner::Run(const std::vector<std::string>& arguments) const {
    std::vector<std::string> all{platform::NativePath(ProjectPath())};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunRaw(all);
}

std::string LodestarRunner::Ok(const std::vector<std::string>& arguments) const {
    LodestarResult result = Run(arguments);
    std::string words;
    for (const std::string& argument : arguments) {
        words += argument + " ";
    }
    // A failed check does not end the test; the output is still returned.
    EXPECT_EQ(result.status, 0) << words << "\n" << result;
    return result.output;
}

std::string LodestarRunner::ProjectText() const {
    std::string text;
    EXPECT_TRUE(platform::ReadWholeFile(ProjectPath(), text));
    return text;
}

nlohmann::json LodestarRunner::Project() const {
    // Text that is no JSON gives a discarded value, for which is_object is false.
    return nlohmann::json::parse(ProjectText(), nullptr, false);
}

std::vector<nlohmann::json> ChildrenNamed(const nlohmann::json& element, const std::string& name) {
    std::vector<nlohmann::json> found;
    if (element.is_object() && element.contains("children")) {
        for (const nlohmann::json& child : element["children"]) {
            if (child.value("name", "") == name) {
                found.push_back(child);
            }
        }
    }
    return found;
}

// Gives an empty string for an absent attribute and for one that is no string, so callers cannot
// tell these from an empty value.
std::string AttributeOf(const nlohmann::json& element, const std::string& key) {
    if (!element.is_object() || !element.contains("attributes")) {
        return {};
    }
    const nlohmann::json& attributes = element["attributes"];
    return attributes.contains(key) && attributes[key].is_string()
               ? attributes[key].get<std::string>()
               : std::string();
}
