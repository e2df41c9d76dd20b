// Drives every reader of the stored output names ("OutName", "OutList") over any value, each held
// to the rule output_names.h gives it, and the automatic names through all of them.
//
// Input: the configuration's name, the project's name and the project's folder, each up to a line
// feed, and the rest is the stored value.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/output_names.h"
#include "fuzz_input.h"

namespace {

// Works out with plain string searches what each reader of a stored name should return, and
// compares. CheckValue does so for any value, including ones without a comma or shorter than the
// prefix, where the readers fall back to defaults. CheckAutomatic makes names from the
// configuration and project and passes them through the same readers. DefaultImage is the expected
// path in both, and the checks share no state.
std::string DefaultImage(std::string_view configuration, std::string_view project) {
    return ".\\" + std::string(configuration) + "\\" + std::string(project);
}

// Whether a value reads as a number, a comma and a character ("%d,%c"), and where its comma is.
std::size_t CommaAfterNumber(std::string_view value) {
    // Follows the scanf rules for that format: leading white space is skipped, then come one
    // optional sign and the digits, with nothing allowed between the digits and the comma.
    std::size_t at = 0;
    while (at < value.size() && std::isspace(static_cast<unsigned char>(value[at]))) {
        ++at;
    }
    // Adds one when a sign is there and nothing otherwise, so a second sign is left to fail the
    // digit test.
    at += at < value.size() && (value[at] == '+' || value[at] == '-');
    const std::size_t digits = at;
    while (at < value.size() && std::isdigit(static_cast<unsigned char>(value[at]))) {
        ++at;
    }
    // At least one digit and one character after the comma are needed: "0,x" gives 1, while "0,",
    // ",x" and "1 ,x" give npos.
    if (at == digits || at + 1 >= value.size() || value[at] != ',') {
        return std::string_view::npos;
    }
    return at;
}

void CheckValue(std::string_view value, std::string_view configuration, std::string_view project,
                std::string_view folder) {
    // Any text may precede this comma, unlike the one for the debugger's program: "ab,c" gives the
    // image "c" but the default program. For "1," the image is empty and the program is again the
    // default.
    const std::size_t comma = value.find(',');
    Check(ImagePathOf(value, configuration, project) ==
              (comma == std::string_view::npos ? DefaultImage(configuration, project)
                                               : std::string(value.substr(comma + 1))),
          "the image is what follows the first comma");

    const std::size_t numbered = CommaAfterNumber(value);
    Check(ProgramFileOf(value, configuration, project) ==
              (numbered == std::string_view::npos ? DefaultImage(configuration, project)
                                                  : std::string(value.substr(numbered + 1))) +
                  ".elf",
          "the debugger's program follows a number and a comma");

    // The prefix is cut by length alone, whatever its characters are, so "abcd" leaves "cd" and a
    // value of two characters leaves nothing.
    const std::string_view after = TextAfterPrefix(value);
    Check(after == (value.size() > 2 ? value.substr(2) : std::string_view()),
          "the prefix is two characters");
    Check(FollowsConfiguration(value) == (!value.empty() && value[0] == '0'),
          "a value that starts with 0 follows the configuration");

    const MakefileOutput output = MakefileOutputOf(value, folder, configuration, project);
    if (after.empty()) {
        Check(output.folder == std::string(folder) + "\\" + std::string(configuration) &&
                  output.name == project,
              "a short value gives the configuration's folder and the project's name");
    } else if (after.find('\\') == std::string_view::npos) {
        Check(output.folder == "." && output.name == after,
              "a bare name lies in the current folder");
    } else {
        // Joining the parts again and finding no backslash in the name together fix the cut at the
        // last backslash: "a\b\c" must give folder "a\b" and name "c". A path with its only
        // backslash in front gives an empty folder, not ".".
        Check(output.folder + "\\" + output.name == after,
              "the Makefile's folder and name make the path");
        Check(output.name.find('\\') == std::string::npos, "the name is the last part");
    }
}

void CheckAutomatic(std::string_view configuration, std::string_view project,
                    std::string_view folder) {
    // For "Debug" and "app" the checks below together require "0,.\Debug\app": a leading 0, a
    // first comma that ends the two-character prefix, and then the default image.
    const std::string name = AutomaticOutName(configuration, project);
    const std::string image = DefaultImage(configuration, project);
    Check(FollowsConfiguration(name), "an automatic name follows the configuration");
    // The readers get "other" for both names, so one that fell back to its default would return
    // ".\other\other" instead of the stored path.
    Check(ImagePathOf(name, "other", "other") == image, "the image of an automatic name");
    Check(ProgramFileOf(name, "other", "other") == image + ".elf",
          "the program of an automatic name");
    Check(TextAfterPrefix(name) == image, "the Makefile's path of an automatic name");
    // The image always contains backslashes, so the folder argument must not appear in the result.
    const MakefileOutput output = MakefileOutputOf(name, folder, "other", "other");
    Check(output.folder + "\\" + output.name == image,
          "the Makefile's output of an automatic name");

    // The listing value names a folder only, so "Debug" gives "0,.\Debug" with no project part.
    const std::string list = AutomaticOutList(configuration);
    Check(FollowsConfiguration(list), "an automatic listing folder follows the configuration");
    Check(TextAfterPrefix(list) == ".\\" + std::string(configuration),
          "the automatic listing folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    // These three parts cannot contain a line feed but may be empty or hold commas and
    // backslashes; the value may hold any byte.
    const std::string_view configuration = in.Until('\n');
    const std::string_view project = in.Until('\n');
    const std::string_view folder = in.Until('\n');
    const std::string_view value = in.Rest();
    CheckValue(value, configuration, project, folder);
    CheckAutomatic(configuration, project, folder);
    return 0;
}
