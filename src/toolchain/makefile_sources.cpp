#include "toolchain/makefile_sources.h"

#include <algorithm>
#include <iterator>

#include "config/attribute_values.h"
#include "config/file_types.h"
#include "config/settings_keys.h"
#include "platform/path_parts.h"

namespace {

// The position of the dot before the extension of the path's file name, npos when it has none.
std::size_t ExtensionDot(std::string_view path) {
    const std::size_t nameStart = platform::FolderWithSeparatorOf(path).size();
    const std::size_t dot = path.rfind('.');
    return dot != std::string_view::npos && dot >= nameStart ? dot : std::string_view::npos;
}

// Appends a blank and path, spelt, to list.
void Append(std::string& list, const std::string& path, MakefilePathSpelling spell) {
    list += ' ';
    list += spell(path);
}

// The rules that the Makefile always has.
const MakefileRule kFixedRules[] = {{"c", false}, {"S", true}, {"s", true}};

}  // namespace

std::string MakefileObjectOf(std::string_view source) {
    const std::size_t dot = ExtensionDot(source);
    return std::string(source.substr(0, dot)) + ".o";
}

MakefileSources ListMakefileSources(const ElementList& files, bool listC, bool listAssembler,
                                    MakefilePathSpelling spell) {
    MakefileSources lists;
    std::vector<MakefileRule> known(std::begin(kFixedRules), std::end(kFixedRules));
    for (const ProjectElement* file : files) {
        if (file == nullptr) {
            continue;
        }
        int type = 0;
        file->GetAttributeInt(key::kFileType, &type);
        const std::string path(AttributeText(file, key::kRelativePath));
        if (type == kFileLibrary || type == kFileObject) {
            Append(lists.linkOnly, path, spell);
            Append(lists.linkList, path, spell);
            continue;
        }
        if (!IsSourceType(type)) {
            continue;
        }
        const bool assembler = type == kFileAssembler;
        Append(assembler ? lists.assembler : lists.c, path, spell);
        const std::string object = MakefileObjectOf(path);
        Append(lists.objects, object, spell);
        Append(lists.linkList, object, spell);
        const std::string base = object.substr(0, object.size() - 1);
        if (!assembler) {
            Append(lists.dependencies, base + "d", spell);
        }
        if (assembler ? listAssembler : listC) {
            Append(lists.listings, base + "lst", spell);
        }

        const std::size_t dot = ExtensionDot(path);
        if (dot == std::string::npos) {
            continue;  // no rule makes it, and make says so
        }
        const std::string extension = path.substr(dot + 1);
        auto rule = std::find_if(known.begin(), known.end(),
                                 [&](const MakefileRule& r) { return r.extension == extension; });
        if (rule == known.end()) {
            known.push_back({extension, assembler});
            lists.rules.push_back(known.back());
        } else if (rule->assembler != assembler && lists.refusal.empty()) {
            lists.refusal = "Makefile not written: \"" + path + "\" is " +
                            (assembler ? "an assembler source" : "a C source") +
                            ", but make builds the \"." + extension + "\" files with the " +
                            (rule->assembler ? "assembler." : "C compiler.");
        }
    }
    return lists;
}
