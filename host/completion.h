// The words that the bash completion script offers, one a line: lodestar --complete=WHAT.
//   commands          every command, its words joined by a blank ("config add")
//   options           the options before PROJECT, and each command's own
//   sections          the settings sections of the settings table
//   keys:SECTION      the keys of a section ("Configuration" and "File" for those elements)
//   targets PROJECT   the targets of a project: project, config, each config:NAME, file:PATH
//                     (with "/"), group:NAME, and config/SECTION for each section
#pragma once

#include <string>
#include <vector>

// The words, or none when what is not one of the above (or the project cannot be read: then
// error says why).
bool CompletionWords(const std::string& what, const std::vector<std::string>& arguments,
                     const std::string& startFolder, std::vector<std::string>& words,
                     std::string& error);
