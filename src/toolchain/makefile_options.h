// A tool's options as the generated Makefile holds them. The build starts each tool with its
// command line, split into arguments by the rules of the Windows C runtime (platform::
// SplitArguments) and never read by a shell. make reads a variable's text first ("$" starts a
// reference, "#" a comment, a backslash at the end of a line joins the next) and hands each
// command to a shell. So every argument is written such that make and that shell give the tool
// exactly the argument that the build gives it, and nothing in an option can add a rule, a
// variable or a command.
#pragma once

#include <string>
#include <string_view>

// How the Makefile names paths and tools. Host: in the host's form, as the build writes it for the
// toolchain's make, lines ending in CR LF. Native: in the spelling of this machine's file system,
// with the tools' file names as they are on disk, for the system's own make, lines ending in LF.
enum class MakefileForm { Host, Native };

// text as make reads it back from a variable's definition: "$" written "$$", "#" written "\#"
// (with the backslashes before it doubled, so that they stay), line breaks as blanks.
std::string MakeVariableText(std::string_view text);

// The options text of a builder as the text of the Makefile's variable.
//
// Native form: every argument as the build's tool gets it, with its paths in the system's
// spelling (platform::NativeArgument), in single quotes for the POSIX shell that make starts
// unless it holds only characters that the shell takes as they are (ShellWord), each after one
// blank.
//
// Host form: the text itself, blanks included, as far as it is safe. The commands of this form
// name the tools by paths with backslashes that only cmd.exe passes on unchanged, so cmd.exe is
// the shell that runs them; but a make with a POSIX shell must not run anything of an option
// either. An argument whose spelling holds a character that make, cmd.exe or a POSIX shell would
// read ("$#", "&|<>^()%", ";'*?[]~{}!" and the line breaks), a quote that cmd.exe would pair
// differently than the tool, or a backslash at its end, is written again: in double quotes from
// end to end for cmd.exe and the tool alike, a quote inside as "" (which the tool's rules read as
// one quote inside quotes), the backslashes before a quote doubled, "%" as "%%" (make runs such a
// command through a batch file). Inside double quotes a POSIX shell still runs "`" and "$": an
// argument that holds one of them cannot be written for
// both shells, and the options are refused.
//
// ownReference: where the argument starts that the generator itself put in to name make's
// variables (the listing "$(@:.o=.lst)", the map file "$(PROJECT).map"), npos for none. That one
// keeps its "$" references, and is quoted for the shell as every other argument.
struct MakefileOptionsText {
    std::string text;
    // Host form: the first argument that cannot be written and its character; empty when none.
    std::string refusedArgument;
    char refusedCharacter = 0;
};
MakefileOptionsText MakefileOptions(MakefileForm form, std::string_view options,
                                    std::size_t ownReference = std::string_view::npos);
