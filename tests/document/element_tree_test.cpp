/*
 * Checks how ProjectElements are created, linked, searched, moved and destroyed as a tree. Tests
 * build small trees under the fixture's root with Add, change them with AppendChild, DetachChild
 * or Delete, and then check the parent and sibling links. Foreign elements mixed into the tree
 * record their destructor calls, which shows that each element is destroyed through its own table.
 * Whatever is still linked under root goes with it at the end of the test.
 */
#include <vector>

#include <gtest/gtest.h>

#include "document/allocation_watch.h"
#include "document/foreign_element.h"
#include "document/project_element.h"
#include "document/tree_text.h"

namespace {

class DocumentTree : public testing::Test {
protected:
    // Empties the program-wide record, so that calls made by earlier tests do not show up in the
    // comparisons below.
    DocumentTree() { ForgetForeignCalls(); }
    ~DocumentTree() override { ProjectElement::Delete(root); }

    // The returned child belongs to the tree: a test deletes it only to remove it early, or after
    // detaching it.
    ProjectElement* Add(ProjectElement* parent, const char* name) {
        ProjectElement* child = ProjectElement::Create(name);
        parent->AppendChild(child);
        return child;
    }

    // Follows the forward links only; LinksAreConsistent checks the backward and parent links.
    std::vector<const ProjectElement*> Children(const ProjectElement* parent) const {
        std::vector<const ProjectElement*> children;
        for (const ProjectElement* c = parent->firstChild; c != nullptr; c = c->nextSibling) {
            children.push_back(c);
        }
        return children;
    }

    ProjectElement* root = ProjectElement::Create("Files");
};

TEST_F(DocumentTree, CreateFailsWholeWhenMemoryRunsOut) {
    // Moves the failure one allocation further on each pass, so every step of Create fails once. A
    // failed Create must return null and free what it had already allocated.
    for (std::size_t failAt = 1;; ++failAt) {
        AllocationWatch watch(failAt);
        ProjectElement* element = ProjectElement::Create("File");
        if (!watch.Failed()) {
            ASSERT_NE(element, nullptr);
            EXPECT_TRUE(element->IsOwnElement());
            EXPECT_TRUE(element->name.Equals("File"));
            EXPECT_TRUE(element->IsEnd(element->FirstAttribute()));
            ProjectElement::Delete(element);
            break;
        }
        EXPECT_EQ(element, nullptr) << "failing allocation " << failAt;
        EXPECT_EQ(watch.Outstanding(), 0) << "failing allocation " << failAt;
    }
}

TEST_F(DocumentTree, FindsChildrenByExactName) {
    // Two children share the name "File", at index 0 and 2, so the first and last match differ.
    // The last two tell no name from an empty name.
    const ProjectElement* children[] = {Add(root, "File"), Add(root, "Filter"), Add(root, "File"),
                                        Add(root, nullptr), Add(root, "")};
    struct Case {
        const char* name;
        int first;  // index into children, -1 for none
        int last;
    };
    const Case cases[] = {
        {"File", 0, 2},  {"Filter", 1, 1},  {"file", -1, -1},
        {"Fil", -1, -1}, {nullptr, -1, -1},  // the unnamed child is matched by nothing
        {"", 4, 4},
    };
    for (const Case& c : cases) {
        const char* label = c.name ? c.name : "<null>";
        // "Fil" finds nothing because the whole name must match, not just its start.
        EXPECT_EQ(root->FindChild(c.name), c.first < 0 ? nullptr : children[c.first]) << label;
        EXPECT_EQ(root->FindLastChild(c.name), c.last < 0 ? nullptr : children[c.last]) << label;
    }
}

TEST_F(DocumentTree, DetachUnlinksOneChildAndKeepsTheOthersInOrder) {
    // Detaches the first, the middle and the last child in turn, since each touches different
    // links: root's firstChild, only the siblings, or root's lastChild.
    for (int detached = 0; detached < 3; ++detached) {
        ProjectElement* children[] = {Add(root, "A"), Add(root, "B"), Add(root, "C")};
        ASSERT_TRUE(LinksAreConsistent(*root));
        ProjectElement* child = children[detached];
        root->DetachChild(child);
        EXPECT_TRUE(LinksAreConsistent(*root)) << detached;
        EXPECT_EQ(Children(root).size(), 2u);
        EXPECT_EQ(child->parent, nullptr);
        EXPECT_EQ(child->previousSibling, nullptr);
        EXPECT_EQ(child->nextSibling, nullptr);
        // A detached child no longer goes with root, so it has to be deleted here.
        ProjectElement::Delete(child);
        // Delete unlinks the child from root, so firstChild moves on until root is empty for the
        // next round.
        while (root->firstChild != nullptr) {
            ProjectElement::Delete(root->firstChild);
        }
    }
}

TEST_F(DocumentTree, DetachIgnoresAnElementThatIsNotAChild) {
    ProjectElement* group = Add(root, "Filter");
    ProjectElement* file = Add(group, "File");
    // File is a grandchild of root. Only a direct child may be detached, so neither this call nor
    // the null one changes a link.
    root->DetachChild(file);
    root->DetachChild(nullptr);
    EXPECT_EQ(file->parent, group);
    EXPECT_EQ(group->firstChild, file);
    EXPECT_TRUE(LinksAreConsistent(*root));
}

TEST_F(DocumentTree, AppendMovesAChildFromItsFormerParent) {
    ProjectElement* first = Add(root, "Filter");
    ProjectElement* second = Add(root, "Filter");
    ProjectElement* file = Add(first, "File");
    // A second child stays behind in first, so the move has to repair the links of a list that
    // does not become empty.
    Add(first, "File");
    second->AppendChild(file);
    EXPECT_EQ(file->parent, second);
    EXPECT_EQ(Children(first).size(), 1u);
    EXPECT_EQ(Children(second).size(), 1u);
    EXPECT_TRUE(LinksAreConsistent(*root));
}

TEST_F(DocumentTree, AppendRefusesToMakeACycle) {
    ProjectElement* group = Add(root, "Filter");
    ProjectElement* inner = Add(group, "Filter");
    const std::string before = TreeText(*root);
    // An element cannot be appended to itself, nor an ancestor to its descendant: a loop in the
    // links would make every walk of the tree, and its deletion, run forever.
    root->AppendChild(root);
    inner->AppendChild(root);
    inner->AppendChild(group);
    group->AppendChild(nullptr);
    EXPECT_EQ(TreeText(*root), before);
    EXPECT_EQ(root->parent, nullptr);
    EXPECT_TRUE(LinksAreConsistent(*root));
}

TEST_F(DocumentTree, DeleteUnlinksTheElementFromItsParent) {
    Add(root, "A");
    ProjectElement* middle = Add(root, "B");
    Add(middle, "Inner");
    Add(root, "C");
    ProjectElement::Delete(middle);
    ProjectElement::Delete(nullptr);
    // Each element reads as name, # and user data, attributes in braces and children in
    // parentheses, each followed by a comma. "Inner" is gone along with its parent B.
    EXPECT_EQ(TreeText(*root), "\"Files\"#0{}(\"A\"#0{}(),\"C\"#0{}(),)");
    EXPECT_TRUE(LinksAreConsistent(*root));
}

TEST_F(DocumentTree, ForeignChildrenAreDeletedThroughTheirOwnTable) {
    ProjectElement* group = Add(root, "Filter");
    Add(group, "File");
    ProjectElement* foreign = MakeForeignElement("File", {{"RelativePath", ".\\a.c"}});
    group->AppendChild(foreign);
    Add(group, "File");
    // Has no parent, so it shows that Delete uses the foreign table for the element it is given as
    // well as for children.
    ProjectElement* loose = MakeForeignElement("Dependency");
    EXPECT_FALSE(foreign->IsOwnElement());

    ProjectElement::Delete(group);
    // Only the foreign child is recorded; its own-module siblings are destroyed without a foreign
    // call. The flag 1 asks the destructor to free the memory too.
    EXPECT_EQ(ForeignCalls(), (std::vector<ForeignCall>{{foreign, 1}}));
    ProjectElement::Delete(loose);
    EXPECT_EQ(ForeignCalls(), (std::vector<ForeignCall>{{foreign, 1}, {loose, 1}}));
    EXPECT_EQ(root->firstChild, nullptr);
}

TEST_F(DocumentTree, ForeignAttributesAreNeverReplacedOrFreed) {
    ProjectElement* foreign = MakeForeignElement("File", {{"FileType", "1"}});
    root->AppendChild(foreign);
    const std::string before = TreeText(*foreign);
    // The foreign attributes come from malloc, so replacing or freeing them here would mix two
    // allocators. Changes are refused, while reading still works.
    EXPECT_FALSE(foreign->SetAttribute("FileType", "2"));
    EXPECT_FALSE(foreign->SetAttribute("New", "x"));
    foreign->ClearAttributes();
    EXPECT_EQ(TreeText(*foreign), before);
    int type = 0;
    EXPECT_STREQ(foreign->GetAttributeInt("FileType", &type), "1");
    EXPECT_EQ(type, 1);
}

TEST_F(DocumentTree, DestructorFreesTheMemoryOnlyWhenAsked) {
    ProjectElement* element = Add(root, "Configuration");
    element->SetAttribute("Name", "Debug");
    Add(element, "VEXA_CParam");
    ProjectElement* foreign = MakeForeignElement("Extra");
    element->AppendChild(foreign);

    // With flag 0 the contents are destroyed but the element's memory stays, so its fields can
    // still be examined below.
    EXPECT_EQ(element->table->deletingDestructor(element, 0), element);
    // The child gets flag 1 although its parent was called with 0: keeping the memory applies only
    // to the element itself.
    EXPECT_EQ(ForeignCalls(), (std::vector<ForeignCall>{{foreign, 1}}));
    EXPECT_TRUE(element->name.IsEmpty());
    EXPECT_TRUE(element->IsEnd(element->FirstAttribute()));
    EXPECT_EQ(element->attributes.previous, &element->attributes);
    EXPECT_EQ(element->firstChild, nullptr);
    EXPECT_EQ(element->lastChild, nullptr);
    EXPECT_EQ(element->parent, root);  // still linked, still memory of its own

    // The destructor left the element linked to root. Freeing it without detaching would leave
    // root with a dangling child to delete at the end of the test.
    root->DetachChild(element);
    EXPECT_EQ(element->table->deletingDestructor(element, 1), element);
}

}  // namespace
