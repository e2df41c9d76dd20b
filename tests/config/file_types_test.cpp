/*
 * Checks the two mappings made from a path alone, extension to file type and source name to object
 * name.
 */
#include "config/file_types.h"

#include <gtest/gtest.h>

namespace {

TEST(FileSetup, TypeFollowsTheLastExtension) {
    struct Case {
        const char* path;
        int type;
    };
    // Case is ignored, so "main.C" is C, not C++. Only a dot in the last path part counts:
    // "a.b\file" has no extension.
    const Case cases[] = {
        {"src\\main.C", kFileC},
        {"a.cpp", kFileCpp},
        {"a.CPP", kFileCpp},
        {"boot.S", kFileAssembler},
        {"start.s90", kFileAssembler},
        {"x.src", kFileAssembler},
        {"x.asm", kFileAssembler},
        {"x.Asm", kFileAssembler},
        {"lib\\libx.A", kFileLibrary},
        {"x.lib", kFileLibrary},
        {"x.obj", kFileObject},
        {"x.txt", kFileText},
        {"x.h", kFileHeader},
        {"x.H", kFileHeader},
        {"readme", kFileOther},
        {"a.b\\file", kFileOther},
        {"x.", kFileOther},
        {"x.cc", kFileOther},
        {"", kFileOther},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileTypeOf(c.path), c.type) << c.path;
    }
}

TEST(FileSetup, ObjectNameReplacesTheExtension) {
    EXPECT_EQ(ObjectNameOf("src\\main.C"), "main.o");
    // Only the last extension is replaced, and the folder is dropped. Without an extension the
    // result is empty.
    EXPECT_EQ(ObjectNameOf("a.b.c"), "a.b.o");
    EXPECT_EQ(ObjectNameOf(".\\x.s"), "x.o");
    EXPECT_EQ(ObjectNameOf("a.b\\file"), "");
    EXPECT_EQ(ObjectNameOf("readme"), "");
}

}  // namespace
