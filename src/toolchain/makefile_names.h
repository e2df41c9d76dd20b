// The names that the generated Makefile can carry. make reads "$", "#" and blanks in its own way,
// and hands every command line to a shell, which reads ";", "&", "|", quotes and the like: the
// Makefile's commands name the files unquoted ($<, $@, $(OBJ)), so a name holding such a
// character would change the commands. Such names are refused, and no Makefile is written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/build_config.h"

// The first character of name that make or its shell would read as syntax; none when the name can
// stand as it is. Letters, digits, bytes from 128 up (names in the system code page) and
// "_ - . + , = @ ^ : \ /" can, and "~" after the first character.
std::optional<char> MakefileSyntaxCharacter(std::string_view name);

// A word of a command as the shell that make starts reads it back: the word itself when it holds
// only letters, digits, bytes from 128 up and "_ - . + , = @ : / %", else the word in single
// quotes (a quote inside as '\''). make still expands the "$" references inside.
std::string ShellWord(std::string_view word);

struct UnsafeMakefileName {
    std::string name;
    char character;
};

// The first name of the configuration's Makefile's commands that cannot stand in them: the
// project's files, the project name, the image's name, and the include and library folders,
// libraries and linker script of the configuration's sections. The user's own option fields are
// options, not names, and are not checked; OUTPUT names no command's file.
std::optional<UnsafeMakefileName> FindUnsafeMakefileName(const BuildConfig& model,
                                                         const ProjectElement* configuration,
                                                         std::string_view imageName);
