/*
 * Checks that Clone makes a deep, independent copy of an element tree, or nothing at all when
 * memory runs out. The fixture builds a tree that mixes own and foreign elements; the tests
 * compare trees through TreeText, check links with LinksAreConsistent, and use the record of
 * foreign destructor calls to see which module's elements were destroyed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/allocation_watch.h"
#include "document/foreign_element.h"
#include "document/project_element.h"
#include "document/tree_text.h"

namespace {

// A configuration with three attributes (one empty, one of no text) and two children, one of
// them with a child of its own from another module.
class DocumentClone : public testing::Test {
protected:
    DocumentClone() {
        // The record is shared by the whole program, and deleting the previous test's tree adds
        // its foreign child to it, so it is emptied before each test.
        ForgetForeignCalls();
        original->userData = 0xC0FFEE;
        original->SetAttribute("Name", "Debug");
        original->SetAttribute("Empty", "");
        original->SetAttribute("NoText", nullptr);
        ProjectElement* compiler = ProjectElement::Create("VEXA_CParam");
        compiler->SetAttribute("Optim", "2");
        compiler->AppendChild(MakeForeignElement("Define", {{"Name", "NDEBUG"}}));
        original->AppendChild(compiler);
        ProjectElement* unnamed = ProjectElement::Create(nullptr);
        unnamed->userData = 7;
        original->AppendChild(unnamed);
    }
    ~DocumentClone() override { ProjectElement::Delete(original); }

    // Recurses through all descendants, because a foreign element could sit at any depth; here it
    // is a grandchild.
    static void ExpectAllOwn(const ProjectElement& element) {
        EXPECT_TRUE(element.IsOwnElement()) << element.name.c_str();
        for (const ProjectElement* c = element.firstChild; c != nullptr; c = c->nextSibling) {
            ExpectAllOwn(*c);
        }
    }

    // Initialized before the constructor body runs, which fills it.
    ProjectElement* original = ProjectElement::Create("Configuration");
};

TEST_F(DocumentClone, CopyIsAnEqualTreeOfThisModule) {
    const std::string before = TreeText(*original);
    ProjectElement* copy = original->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TreeText(*copy), before);
    EXPECT_TRUE(LinksAreConsistent(*copy));
    EXPECT_EQ(copy->parent, nullptr);
    ExpectAllOwn(*copy);
    EXPECT_NE(copy->firstChild, original->firstChild);
    // Equal text at different addresses: a shared block would be freed twice, once with each tree.
    EXPECT_NE(copy->FirstAttribute()->value.text, original->FirstAttribute()->value.text);

    ProjectElement::Delete(copy);
    EXPECT_EQ(TreeText(*original), before);
    EXPECT_TRUE(LinksAreConsistent(*original));
    // The copy of the foreign "Define" element was deleted with the copy without a foreign call,
    // so it belongs to this module.
    EXPECT_TRUE(ForeignCalls().empty());
}

// The copied child has a parent and a next sibling in the original; neither link may be carried
// over.
TEST_F(DocumentClone, CopyOfAChildStandsAlone) {
    ProjectElement* copy = original->firstChild->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TreeText(*copy), TreeText(*original->firstChild));
    EXPECT_EQ(copy->parent, nullptr);
    EXPECT_EQ(copy->previousSibling, nullptr);
    EXPECT_EQ(copy->nextSibling, nullptr);
    ProjectElement::Delete(copy);
}

TEST_F(DocumentClone, RunningOutOfMemoryAnywhereGivesNoCopyAndLeavesNothingBehind) {
    const std::string before = TreeText(*original);
    // Counts the passes. The tree has 4 elements, 3 element names and 5 attribute nodes with 5
    // names, which makes 17 blocks before any value, so more than 15 passes are expected.
    std::size_t failAt = 1;
    for (;; ++failAt) {
        AllocationWatch watch(failAt);
        ProjectElement* copy = original->Clone();
        if (!watch.Failed()) {
            ASSERT_NE(copy, nullptr);
            ProjectElement::Delete(copy);
            EXPECT_EQ(watch.Outstanding(), 0);
            break;
        }
        const long long outstanding = watch.Outstanding();
        EXPECT_EQ(copy, nullptr) << "failing allocation " << failAt;
        EXPECT_EQ(outstanding, 0) << "failing allocation " << failAt;
        // Does nothing when copy is null as expected, and frees the tree if a copy came back after
        // all.
        ProjectElement::Delete(copy);
    }
    // Every element, name, attribute node and text of the tree was a point of failure.
    EXPECT_GT(failAt, 15u);
    EXPECT_EQ(TreeText(*original), before);
    EXPECT_TRUE(ForeignCalls().empty());
}

}  // namespace
