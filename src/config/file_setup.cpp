#include "config/file_setup.h"

#include "config/build_config.h"
#include "config/text_case.h"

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
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('\\');
    std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    if (dot == std::string_view::npos || dot < start) {
        return {};
    }
    std::string name(path.substr(start, dot - start));
    return name + ".o";
}

bool IsSourceType(int type) {
    return type == kFileC || type == kFileAssembler || type == kFileCpp;
}

bool IsBuildInputType(int type) {
    return IsSourceType(type) || type == kFileLibrary || type == kFileObject;
}

void BuildConfig::SetUpFile(ProjectElement* file) {
    if (file == nullptr) {
        return;
    }
    const char* stored = file->GetAttribute("RelativePath");
    std::string path = stored != nullptr ? stored : "";
    int type = FileTypeOf(path);
    bool changed = ChangeThroughCopy(file, [&](ProjectElement& copy) {
        copy.SetAttributeInt("FileType", type);
        if (IsSourceType(type)) {
            copy.SetAttribute("Output", ObjectNameOf(path).c_str());
        }
    });
    if (changed && IsBuildInputType(type)) {
        AddUnique(files, file);
    }
}
