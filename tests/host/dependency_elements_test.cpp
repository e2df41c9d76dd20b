// The "Dependency" children made in one block: they read as any element, each is deleted alone
// in any order (the sanitizer build finds a block freed twice or never), one block serves many
// parents, a copy of this module takes the place of one that is to change, and an element of this
// module stays as it is.
#include "dependency_elements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "element_pointer.h"
#include "project_tree.h"

namespace {

const std::vector<std::string> kPaths = {"c:\\inc\\a.h", "", "c:\\inc\\with blank.h"};

std::vector<std::string> Values(const ProjectElement& parent) {
    std::vector<std::string> values;
    for (const ProjectElement* child = parent.firstChild; child != nullptr;
         child = child->nextSibling) {
        values.push_back(child->name.c_str() + std::string("=") +
                         AttributeText(child, "RelativePath"));
    }
    return values;
}

TEST(DependencyElementsTest, BlockChildrenReadAsElementsAndFollowTheChildrenThereAre) {
    ElementPointer file(ProjectElement::Create("File"));
    AppendNamed(*file, "FileConfiguration", "Name", "Debug");
    ASSERT_TRUE(AppendBlockChildren(*file, "Dependency", "RelativePath", kPaths));
    EXPECT_EQ(Values(*file),
              (std::vector<std::string>{"FileConfiguration=", "Dependency=c:\\inc\\a.h",
                                        "Dependency=", "Dependency=c:\\inc\\with blank.h"}));
    const ProjectElement* first = file->FindChild("Dependency");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsOwnElement());
    EXPECT_EQ(first->parent, file.get());
    // One attribute, then the sentinel, as an iteration expects.
    const ElementAttribute* attribute = first->FirstAttribute();
    ASSERT_FALSE(first->IsEnd(attribute));
    EXPECT_STREQ(attribute->name.c_str(), "RelativePath");
    EXPECT_TRUE(first->IsEnd(attribute->next));
    // A copy is of this module, with every text.
    ElementPointer copy(file->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(Values(*copy), Values(*file));
    EXPECT_TRUE(copy->FindChild("Dependency")->IsOwnElement());
    EXPECT_TRUE(AppendBlockChildren(*file, "Dependency", "RelativePath", {}));
    EXPECT_EQ(Values(*file).size(), 4u);
}

TEST(DependencyElementsTest, EachBlockChildIsDeletedAloneInAnyOrder) {
    for (int order = 0; order < 3; ++order) {
        ElementPointer file(ProjectElement::Create("File"));
        ASSERT_TRUE(AppendBlockChildren(*file, "Dependency", "RelativePath", kPaths));
        ProjectElement* children[] = {file->firstChild, file->firstChild->nextSibling,
                                      file->lastChild};
        ProjectElement::Delete(children[order]);
        ProjectElement::Delete(children[(order + 2) % 3]);
        EXPECT_EQ(Values(*file).size(), 1u) << order;
        // The last one goes with its parent.
    }
}

// One block for the children of several parents, small and large (one that the system gives in
// large pages): each parent gets its own, a parent that does not fit gets none, and the block
// outlives its filler for as long as any child of it is left, in any order of deletion.
TEST(DependencyElementsTest, OneBlockHoldsTheChildrenOfSeveralParents) {
    for (const std::size_t extra : {std::size_t{0}, std::size_t{8192}}) {
        const std::vector<std::string> two = {"a.h", "b.h"};
        ElementPointer first(ProjectElement::Create("File"));
        ElementPointer second(ProjectElement::Create("File"));
        ElementPointer third(ProjectElement::Create("File"));
        {
            BlockChildren block("Dependency", "RelativePath", 4 + extra,
                                2 * BlockChildren::ValueBytes(two) + extra);
            ASSERT_TRUE(block.Append(*first, two));
            ASSERT_TRUE(block.Append(*second, two));
            if (extra == 0) {
                EXPECT_FALSE(block.Append(*third, {"c.h"})) << "no room is left";
                EXPECT_EQ(third->firstChild, nullptr);
            }
        }
        ElementPointer copy(second->Clone());
        second.reset();
        EXPECT_EQ(Values(*first), (std::vector<std::string>{"Dependency=a.h", "Dependency=b.h"}));
        EXPECT_EQ(Values(*copy), Values(*first));
        ProjectElement::Delete(first->lastChild);
        EXPECT_EQ(Values(*first), (std::vector<std::string>{"Dependency=a.h"}));
    }
}

// Texts placed once serve the children of many parents; a number beyond them, or more children
// than the block has room for, appends nothing.
TEST(DependencyElementsTest, ChildrenOfManyParentsShareThePlacedTexts) {
    ElementPointer first(ProjectElement::Create("File"));
    ElementPointer second(ProjectElement::Create("File"));
    ElementPointer third(ProjectElement::Create("File"));
    {
        BlockChildren block("Dependency", "RelativePath", 5, BlockChildren::ValueBytes(kPaths));
        std::vector<ElementString> texts;
        for (const std::string& path : kPaths) {
            texts.push_back(block.Place(path));
        }
        EXPECT_TRUE(block.Place("x").IsEmpty()) << "no room is left for a text";
        const std::uint32_t firstNumbers[] = {2, 0};
        const std::uint32_t secondNumbers[] = {0, 1, 2};
        const std::uint32_t beyond[] = {0, 3};
        ASSERT_TRUE(block.Append(*first, firstNumbers, texts));
        EXPECT_FALSE(block.Append(*third, beyond, texts));
        ASSERT_TRUE(block.Append(*second, secondNumbers, texts));
        EXPECT_FALSE(block.Append(*third, firstNumbers, texts)) << "no room is left for two";
        EXPECT_EQ(third->firstChild, nullptr);
    }
    EXPECT_EQ(Values(*first), (std::vector<std::string>{"Dependency=c:\\inc\\with blank.h",
                                                        "Dependency=c:\\inc\\a.h"}));
    first.reset();
    EXPECT_EQ(Values(*second), (std::vector<std::string>{"Dependency=c:\\inc\\a.h", "Dependency=",
                                                         "Dependency=c:\\inc\\with blank.h"}));
    ElementPointer copy(second->Clone());
    ProjectElement::Delete(second->firstChild);
    EXPECT_EQ(Values(*second).size(), 2u);
    EXPECT_EQ(Values(*copy).size(), 3u);
}

TEST(DependencyElementsTest, AnElementThatIsToChangeIsReplacedInItsPlaceByOneOfThisModule) {
    ElementPointer file(ProjectElement::Create("File"));
    AppendNamed(*file, "FileConfiguration", "Name", "Debug");
    ASSERT_TRUE(AppendBlockChildren(*file, "Dependency", "RelativePath", kPaths));
    ProjectElement* middle = file->firstChild->nextSibling->nextSibling;
    EXPECT_FALSE(middle->SetAttribute("RelativePath", "x.h")) << "a block element takes no change";

    for (ProjectElement* block : {middle, file->lastChild, file->firstChild->nextSibling}) {
        ProjectElement* own = OwnInPlace(block);
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->IsOwnElement());
        EXPECT_EQ(own->parent, file.get());
    }
    EXPECT_EQ(Values(*file),
              (std::vector<std::string>{"FileConfiguration=", "Dependency=c:\\inc\\a.h",
                                        "Dependency=", "Dependency=c:\\inc\\with blank.h"}));
    ProjectElement* changed = file->firstChild->nextSibling->nextSibling;
    EXPECT_TRUE(changed->SetAttribute("RelativePath", "x.h"));
    EXPECT_EQ(Values(*file)[2], "Dependency=x.h");
    EXPECT_EQ(file->lastChild->previousSibling, changed);
    // One of this module is itself.
    EXPECT_EQ(OwnInPlace(file->firstChild), file->firstChild);
    EXPECT_EQ(OwnInPlace(nullptr), nullptr);
}

}  // namespace
