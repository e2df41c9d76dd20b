// What the host's debugger asks for before a session (slot 10, GetDebugParameters, declared
// with the other entries): the launch record filled from the current configuration's
// "VEXA_Debug" and "VEXA_Output" sections.
#pragma once

#include <string>
#include <string_view>

// The image the debugger loads: the text after the flag of "OutName" ("0,.\Debug\demo") with
// ".elf"; when "OutName" holds no flag and text, ".\" + configuration + "\" + project + ".elf".
std::string ProgramFileFor(std::string_view outName, std::string_view configurationName,
                           std::string_view projectName);
