// The project's files as the generated Makefile lists them, and what make makes of them. make
// builds each object beside its source (src\main.c gives src\main.o) and names everything else it
// writes for a source after that object: the dependency file of -MD (src\main.d) and the listing
// (src\main.lst). A source's own name is never one of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/build_config.h"

// A pattern rule that makes an object from the sources of one extension.
struct MakefileRule {
    std::string extension;   // "cpp" for %.o : %.cpp
    bool assembler = false;  // $(AS) and $(ASFLAGS), else $(CC) and $(CFLAGS)
};

// Every list holds, for each file in the file list's order, a blank and a path.
struct MakefileSources {
    std::string c;             // SRC: the C and C++ sources ("FileType" 1 and 3)
    std::string assembler;     // ASRC: the assembler sources (2)
    std::string linkOnly;      // LINKONLYOBJECTS: the user's libraries and objects (10 and 11)
    std::string objects;       // OBJ: the object of every source
    std::string dependencies;  // DEP: the dependency file of every C and C++ object
    std::string listings;      // LST: the listing of every object whose tool writes one
    std::string linkList;  // LINKLIST: the objects and the user's files, as the linker gets them
    // The rules besides those of ".c", ".S" and ".s": one for each other extension of a source.
    std::vector<MakefileRule> rules;
    // Why the Makefile cannot build the sources, one line; empty when it can.
    std::string refusal;
};

// The paths as they stand in the Makefile: in the host's form (HostSpelling), or in the system's
// own spelling (platform::NativePath).
using MakefilePathSpelling = std::string (*)(std::string_view hostPath);
inline std::string HostSpelling(std::string_view hostPath) {
    return std::string(hostPath);
}

// The object that make builds for a source: the path with the extension of its file name replaced
// by ".o", or with ".o" appended when the name has none.
std::string MakefileObjectOf(std::string_view source);

// The lists of the files. listC and listAssembler: whether the compiler's and the assembler's
// options ask for a listing. A source whose kind is not that of the rule its extension gets (a
// ".c" file marked as an assembler source) would be built with the other tool: refused.
MakefileSources ListMakefileSources(const ElementList& files, bool listC, bool listAssembler,
                                    MakefilePathSpelling spell);
