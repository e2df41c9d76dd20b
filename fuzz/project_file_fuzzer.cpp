// Drives lodestar's project-file reader over any text. A text it refuses gets a fault on one of
// the text's lines; a text it takes is written with ProjectText, and that is taken again and
// written the same, with the same tree.
//
// Input: the project file's text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "document/project_element.h"
#include "fuzz_input.h"
#include "project_json.h"

namespace {

// Reads the input as a project, and for a text that is taken compares the tree and its written
// form with those of a second reading. SameTree does the comparison, using SameString for names
// and values, which compares up to the first zero byte. A refused text ends the run early, after
// its fault has been checked.
bool SameString(const ElementString& a, const ElementString& b) {
    return std::string_view(a.c_str()) == std::string_view(b.c_str());
}

// Compares attributes and children in order, so the same entries in another order count as a
// difference. It calls itself for each pair of children, so the stack grows with the depth of the
// tree.
bool SameTree(const ProjectElement& a, const ProjectElement& b) {
    if (!SameString(a.name, b.name)) {
        return false;
    }
    const ElementAttribute* x = a.FirstAttribute();
    const ElementAttribute* y = b.FirstAttribute();
    // An attribute list is ended by what IsEnd recognises, not by a null pointer, so each position
    // is tested against its own element.
    for (; !a.IsEnd(x) && !b.IsEnd(y); x = x->next, y = y->next) {
        if (!SameString(x->name, y->name) || !SameString(x->value, y->value)) {
            return false;
        }
    }
    // The loop stops at the shorter list; both must be at their end, or one has attributes the
    // other lacks.
    if (!a.IsEnd(x) || !b.IsEnd(y)) {
        return false;
    }
    const ProjectElement* p = a.firstChild;
    const ProjectElement* q = b.firstChild;
    for (; p != nullptr && q != nullptr; p = p->nextSibling, q = q->nextSibling) {
        // Checks the links back to the parent as well, which the written text could not show to be
        // wrong.
        if (p->parent != &a || q->parent != &b || !SameTree(*p, *q)) {
            return false;
        }
    }
    return p == nullptr && q == nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::variant<ProjectElement*, ProjectTextError> read = ReadProjectText(text);
    if (const auto* error = std::get_if<ProjectTextError>(&read)) {
        int lines = 1;
        for (const char c : text) {
            lines += c == '\n';
        }
        Check(error->line >= 1 && error->line <= lines, "a fault is on a line of the text");
        Check(!error->message.empty(), "a fault says what is wrong");
        return 0;
    }
    ProjectElement* root = std::get<ProjectElement*>(read);
    Check(root != nullptr && root->name.Equals(kRootElementName), "the root is the project");
    const std::string written = ProjectText(*root);

    std::variant<ProjectElement*, ProjectTextError> again = ReadProjectText(written);
    // Has to come before std::get, which would throw on the other alternative instead of reporting
    // this message.
    Check(std::holds_alternative<ProjectElement*>(again), "a written project is taken again");
    ProjectElement* copy = std::get<ProjectElement*>(again);
    Check(SameTree(*root, *copy), "with the same tree");
    Check(ProjectText(*copy) == written, "and written the same");
    // Each successful reading gives a tree of its own that is deleted here, after the last
    // comparison that uses both.
    ProjectElement::Delete(copy);
    ProjectElement::Delete(root);
    return 0;
}
