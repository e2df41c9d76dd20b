// Elements made in an arena read, change and go one by one as any other, may outlive their arena,
// and give every chunk back once the last part of it is gone.
#include "document/element_arena.h"

#include <string>

#include <gtest/gtest.h>

#include "document/allocation_watch.h"
#include "document/project_element.h"
#include "document/tree_text.h"

namespace {

// A small tree made in an arena: a root with files, each with two attributes.
ProjectElement* MakeTree(ElementArena& arena, int files, const std::string& value = "1") {
    ProjectElement* root = ProjectElement::Create("Files", &arena);
    for (int i = 0; i < files; ++i) {
        ProjectElement* file = ProjectElement::Create("File", &arena);
        const std::string path = ".\\src\\f" + std::to_string(i) + ".c";
        EXPECT_TRUE(file->AddAttribute("RelativePath", path, &arena));
        EXPECT_TRUE(file->AddAttribute("FileType", value, &arena));
        root->AppendChild(file);
    }
    return root;
}

class ElementArenaTest : public testing::Test {
protected:
    // The list of chunks that the module keeps takes its first memory now, not in a watch.
    ElementArenaTest() {
        ElementArena arena;
        ProjectElement::Delete(ProjectElement::Create("Warm", &arena));
    }
};

TEST_F(ElementArenaTest, ItsElementsReadAndChangeAsAnyOther) {
    AllocationWatch watch;
    ProjectElement* root = nullptr;
    {
        ElementArena arena;
        root = MakeTree(arena, 3);
        // An element of its own beside them, as a later command adds one.
        root->AppendChild(ProjectElement::Create("Group"));
    }
    ASSERT_TRUE(LinksAreConsistent(*root));
    ProjectElement* file = root->firstChild;
    EXPECT_TRUE(file->IsOwnElement());
    EXPECT_STREQ(file->GetAttribute("RelativePath"), ".\\src\\f0.c");
    ASSERT_TRUE(file->SetAttribute("FileType", "3"));
    ASSERT_TRUE(file->SetAttribute("Output", "f0.o"));
    EXPECT_TRUE(file->RemoveAttribute("RelativePath"));
    ProjectElement* expected = ProjectElement::Create("File");
    expected->SetAttribute("FileType", "3");
    expected->SetAttribute("Output", "f0.o");
    EXPECT_EQ(TreeText(*file), TreeText(*expected));
    ProjectElement::Delete(expected);
    // Deleted one by one, and the rest with the root: nothing is left behind.
    ProjectElement::Delete(root->firstChild->nextSibling);
    ProjectElement* clone = root->firstChild->Clone();
    ProjectElement::Delete(root);
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->GetAttribute("Output"), "f0.o");
    ProjectElement::Delete(clone);
    EXPECT_EQ(watch.Outstanding(), 0);
}

TEST_F(ElementArenaTest, AChunkGoesWithItsArenaAndItsLastPart) {
    AllocationWatch watch;
    ProjectElement* root = nullptr;
    {
        ElementArena arena;
        // Parts beyond the first chunk's size, and one larger than any chunk.
        root = MakeTree(arena, 2000);
        root->firstChild->AddAttribute("Large", std::string(20 << 20, 'x'), &arena);
    }
    EXPECT_GT(watch.Outstanding(), 0);
    ProjectElement::Delete(root);
    EXPECT_EQ(watch.Outstanding(), 0);

    ElementArena arena;
    ProjectElement* element = ProjectElement::Create("File", &arena);
    ProjectElement::Delete(element);
    EXPECT_GT(watch.Outstanding(), 0) << "the arena still takes parts from its chunk";
}

TEST_F(ElementArenaTest, RunningOutOfMemoryGivesNoElementAndLeavesNothingBehind) {
    for (std::size_t failAt = 1;; ++failAt) {
        AllocationWatch watch(failAt);
        {
            ElementArena arena;
            ProjectElement* element = ProjectElement::Create("File", &arena);
            if (element != nullptr) {
                const bool added = element->AddAttribute("RelativePath", ".\\a.c", &arena);
                EXPECT_EQ(added, !watch.Failed()) << "failing allocation " << failAt;
                ProjectElement::Delete(element);
            } else {
                EXPECT_TRUE(watch.Failed());
            }
        }
        EXPECT_EQ(watch.Outstanding(), 0) << "failing allocation " << failAt;
        if (!watch.Failed()) {
            break;
        }
    }
}

}  // namespace
