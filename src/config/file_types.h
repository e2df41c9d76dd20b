// The kinds of project file by their extension, and a source's object file name.
#pragma once

#include <string>
#include <string_view>

// File types as the project document stores them in "FileType".
enum FileType : int {
    kFileC = 1,
    kFileAssembler = 2,
    kFileCpp = 3,
    kFileHeader = 4,
    kFileOther = 5,
    kFileLibrary = 10,
    kFileObject = 11,
    kFileText = 12,
};

// The type for the text after the last "." of path, compared without regard to case.
int FileTypeOf(std::string_view path);

// The name after the last "\" and before the last ".", followed by ".o"; empty when the path has
// no "." after its last "\".
std::string ObjectNameOf(std::string_view path);

bool IsSourceType(int type);      // C, assembler or C++
bool IsBuildInputType(int type);  // a source, a library or an object
