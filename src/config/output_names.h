// The stored forms of the configuration's output names in "VEXA_Output", and every way the
// plug-in reads them.
//
// "OutName" is a flag, a comma, and the image's folder and base name without extension
// ("0,.\Debug\app"); "OutList" is a flag, a comma and the listing folder ("0,.\Debug"). Flag 0
// means that the name is automatic and follows the configuration's name.
//
// The readers differ where a value lacks its comma or is short, and each user keeps its own rule:
// the build and the linker read up to the first comma, the debugger wants a number before it, the
// Makefile and the listing folder skip two characters. They stand side by side here, so that the
// differences are seen and tested together.
#pragma once

#include <string>
#include <string_view>

// The automatic values of a configuration: "0,.\" + configuration + "\" + project and
// "0,.\" + configuration.
std::string AutomaticOutName(std::string_view configurationName, std::string_view projectName);
std::string AutomaticOutList(std::string_view configurationName);

// True when the value's flag marks an automatic name: its first character is "0".
bool FollowsConfiguration(std::string_view stored);

// The image's folder and base name, as the build and the linker use it: the text after the first
// comma of "OutName"; without a comma ".\" + configurationName + "\" + projectName.
std::string ImagePathOf(std::string_view outName, std::string_view configurationName,
                        std::string_view projectName);

// The program file of the debugger: when "OutName" reads as a number, a comma and a text, that
// text; otherwise ".\" + configurationName + "\" + projectName. With ".elf" in both cases.
std::string ProgramFileOf(std::string_view outName, std::string_view configurationName,
                          std::string_view projectName);

// The text after the first two characters (the flag and its comma); empty for a value of two
// characters or less. The listing folder of "OutList", and the Makefile's reading of "OutName".
std::string_view TextAfterPrefix(std::string_view stored);

// The Makefile's OUTPUT folder and TARGET name.
struct MakefileOutput {
    std::string folder;
    std::string name;
};
// From an "OutName" longer than two characters: TextAfterPrefix split at its last "\" (a bare name
// lies in ".", where make runs); otherwise projectFolder + "\" + configurationName and
// projectName.
MakefileOutput MakefileOutputOf(std::string_view outName, std::string_view projectFolder,
                                std::string_view configurationName, std::string_view projectName);

// The output page's folder and name of "OutName": with a "\", the text from the third character
// up to the last "\", and the text after it; without one, no folder, and the text after the first
// comma as the name (projectName when there is none).
struct OutputNameParts {
    std::string folder;
    std::string name;
};
OutputNameParts OutputPagePartsOf(std::string_view outName, std::string_view projectName);
// The value the output page stores for folder and name: "1," and folder\name, or the bare name
// without a folder.
std::string OutNameFor(std::string_view folder, std::string_view name);

// The listing page's folder of "OutList": the text after the first comma; a value without a comma
// is all folder.
std::string ListingFolderOf(std::string_view outList);

// The folder and file name that the listing page's map caption shows: the text after the first
// comma of "OutName" cut before its last "\" ("unknown" without a comma), and the text after the
// last "\" of a value longer than two characters ("Unknown" without one).
OutputNameParts MapCaptionPartsOf(std::string_view outName);
