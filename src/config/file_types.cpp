#include "config/file_types.h"

#include "config/text_case.h"
#include "platform/path_parts.h"

int FileTypeOf(std::string_view path) {
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) {
        return kFileOther;
    }
    std::string_view extension = path.substr(dot + 1);
    if (EqualsIgnoringCase(extension, "c"))
        return kFileC;
    if (EqualsIgnoringCase(extension, "cpp"))
        return kFileCpp;
    if (EqualsIgnoringCase(extension, "src"))
        return kFileAssembler;
    // One leading "s" is enough, so "s", "S" and "s79" all count as assembler.
    if (!extension.empty() && (extension[0] == 's' || extension[0] == 'S'))
        return kFileAssembler;
    if (EqualsIgnoringCase(extension, "asm"))
        return kFileAssembler;
    if (EqualsIgnoringCase(extension, "lib"))
        return kFileLibrary;
    if (EqualsIgnoringCase(extension, "a"))
        return kFileLibrary;
    if (EqualsIgnoringCase(extension, "obj"))
        return kFileObject;
    if (EqualsIgnoringCase(extension, "txt"))
        return kFileText;
    if (EqualsIgnoringCase(extension, "h"))
        return kFileHeader;
    return kFileOther;
}

std::string ObjectNameOf(std::string_view path) {
    if (platform::ExtensionOf(path).empty()) {
        return {};
    }
    return std::string(platform::StemOf(path)) + ".o";
}

bool IsSourceType(int type) {
    return type == kFileC || type == kFileAssembler || type == kFileCpp;
}

bool IsBuildInputType(int type) {
    return IsSourceType(type) || type == kFileLibrary || type == kFileObject;
}
