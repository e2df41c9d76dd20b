// What lodestar prints: results on standard output, messages on standard error. Messages begin
// as those of the GNU tools do, so that a person and a script tell them apart:
// "lodestar: error: " for what failed, "lodestar: warning: " for what went on despite a problem,
// "lodestar: " alone for a note.
#pragma once

#include <string_view>

// Writes text and a line end to standard output.
void PrintLine(std::string_view text);
// Writes text to standard output as it is.
void PrintText(std::string_view text);
// Writes "lodestar: " and the note to standard error.
void PrintMessage(std::string_view message);
// Writes "lodestar: warning: " and the message to standard error.
void PrintWarning(std::string_view message);
// Writes "lodestar: error: " and the message to standard error; returns status, so that a
// command can end with return ReportError(...).
int ReportError(std::string_view message, int status = 2);
