/*
 * Turns an element tree into one line of text and verifies its links, both by recursion from the
 * given element. TreeText follows only forward links, so two trees with equal text can still
 * differ in their parent or backward links; LinksAreConsistent covers those.
 */
#include "document/tree_text.h"

namespace {

std::string StringText(const ElementString& string) {
    return string.IsEmpty() ? "<none>" : '"' + std::string(string.c_str()) + '"';
}

}  // namespace

std::string TreeText(const ProjectElement& element) {
    std::string text = StringText(element.name) + "#" + std::to_string(element.userData) + "{";
    for (const ElementAttribute* node = element.FirstAttribute(); !element.IsEnd(node);
         node = node->next) {
        text += StringText(node->name) + "=" + StringText(node->value) + ";";
    }
    text += "}(";
    for (const ProjectElement* child = element.firstChild; child != nullptr;
         child = child->nextSibling) {
        text += TreeText(*child) + ",";
    }
    return text + ")";
}

testing::AssertionResult LinksAreConsistent(const ProjectElement& element) {
    const ProjectElement* previous = nullptr;
    for (const ProjectElement* child = element.firstChild; child != nullptr;
         child = child->nextSibling) {
        // For the first child previous is null, so its previousSibling must be null too.
        if (child->parent != &element || child->previousSibling != previous) {
            return testing::AssertionFailure() << "links of child " << child->name.c_str();
        }
        // Stops at the first broken link and passes the deepest message up.
        if (testing::AssertionResult inner = LinksAreConsistent(*child); !inner) {
            return inner;
        }
        previous = child;
    }
    // Without children previous is still null, so lastChild must be null as well.
    if (element.lastChild != previous) {
        return testing::AssertionFailure() << "last child of " << element.name.c_str();
    }
    return testing::AssertionSuccess();
}
