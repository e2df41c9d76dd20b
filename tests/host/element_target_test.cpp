/*
 * Checks how a text such as "config:Debug/VEXA_CParam" becomes an element of the project tree.
 * ReadTarget works on the text alone and gives the possible readings; FindTarget settles them
 * against a tree and gives an element or an error. The fixture builds a fresh tree for each test,
 * and its Find helper checks the pairing of element and error on every look-up that goes through
 * it.
 */
#include "element_target.h"

#include <gtest/gtest.h>

#include "project_tree.h"

namespace {

using Kind = ElementTarget::Kind;

// The readings are compared in order: first the whole rest as a name, then the rest cut at its
// last "/". So "file:src/main.c/VEXA_FileCfg" may be a file of that path or the child
// "VEXA_FileCfg" of "src/main.c", but not a child of "src". "project" and "config" carry no name,
// so their "/" has one meaning. "group:a/" and "group:/a" keep one reading, as a cut would leave
// an empty child or an empty name.
TEST(TargetSyntax, ReadsEveryForm) {
    struct Case {
        const char* text;
        std::vector<ElementTarget> readings;
    } const cases[] = {
        {"project", {{Kind::Project, "", ""}}},
        {"project/Options", {{Kind::Project, "", "Options"}}},
        {"config", {{Kind::ActiveConfiguration, "", ""}}},
        {"config/VEXA_CParam", {{Kind::ActiveConfiguration, "", "VEXA_CParam"}}},
        {"config:Release", {{Kind::Configuration, "Release", ""}}},
        {"config:Release/VEXA_Linker",
         {{Kind::Configuration, "Release/VEXA_Linker", ""},
          {Kind::Configuration, "Release", "VEXA_Linker"}}},
        {"file:.\\src\\main.c", {{Kind::File, ".\\src\\main.c", ""}}},
        {"file:src/main.c/VEXA_FileCfg",
         {{Kind::File, "src/main.c/VEXA_FileCfg", ""}, {Kind::File, "src/main.c", "VEXA_FileCfg"}}},
        {"file:C:\\x.c", {{Kind::File, "C:\\x.c", ""}}},
        {"group:Sources", {{Kind::Group, "Sources", ""}}},
        {"group:a/", {{Kind::Group, "a/", ""}}},
        {"group:/a", {{Kind::Group, "/a", ""}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadTarget(c.text), c.readings) << c.text;
    }
}

// Keywords must match in full and in case, a kind with ":" needs a name, and a "/" after "project"
// or "config" needs a child. "config/a/b" fails because a child's name holds no "/" and there is
// no name that could take it up.
TEST(TargetSyntax, RefusesWhatIsNoTarget) {
    for (const char* text :
         {"", "projects", "Project", "config:", "file:", "group:", "group", "file", "project/",
          "config/", "config/a/b", "cfg:Debug", "configuration"}) {
        EXPECT_TRUE(ReadTarget(text).empty()) << text;
    }
}

// A project with two configurations, a group and files, one with a "/" in its path.
class TargetLookupTest : public testing::Test {
protected:
    // The gaps in this tree matter to the tests: no active configuration is set, Debug has no
    // sections while Release has one, and the path of slashed is that of nested with "/x" added,
    // so one text can mean either a file or a child.
    void SetUp() override {
        root = ProjectElement::Create("LodestarProject");
        ProjectElement* configurations = ChildOrNew(*root, kConfigurationsElement);
        debug = AppendNamed(*configurations, kConfigurationElement, kNameAttribute, "Debug");
        release = AppendNamed(*configurations, kConfigurationElement, kNameAttribute, "Release");
        ChildOrNew(*release, "VEXA_Linker");
        ProjectElement* files = ChildOrNew(*root, kFilesElement);
        ProjectElement* outer = AppendNamed(*files, kGroupElement, kNameAttribute, "Outer");
        group = AppendNamed(*outer, kGroupElement, kNameAttribute, "Inner");
        nested = AppendNamed(*group, kFileElement, kRelativePathAttribute, "src/main.c");
        slashed = AppendNamed(*files, kFileElement, kRelativePathAttribute, "src/main.c/x");
    }
    // The other pointers point into this tree, so only the root is handed to Delete.
    void TearDown() override { ProjectElement::Delete(root); }

    // A look-up must give either an element or an error text, never both and never neither. The
    // check does not stop the test, so the caller still gets the element to compare.
    ProjectElement* Find(const char* text, bool create = false) {
        TargetLookup lookup = FindTarget(*root, text, create);
        EXPECT_EQ(lookup.element == nullptr, !lookup.error.empty()) << text;
        return lookup.element;
    }

    ProjectElement* root = nullptr;
    ProjectElement* debug = nullptr;
    ProjectElement* release = nullptr;
    ProjectElement* group = nullptr;
    ProjectElement* nested = nullptr;
    ProjectElement* slashed = nullptr;
};

// The group and the file lie below "Outer", so a search of the top level alone would miss them.
// The last three fail for different reasons: no such configuration, only the last part of a stored
// path, and a text without any reading.
TEST_F(TargetLookupTest, FindsElementsAtAnyDepth) {
    EXPECT_EQ(Find("project"), root);
    EXPECT_EQ(Find("config:Release"), release);
    EXPECT_EQ(Find("config:Release/VEXA_Linker"), release->FindChild("VEXA_Linker"));
    EXPECT_EQ(Find("group:Inner"), group);
    EXPECT_EQ(Find("file:src/main.c"), nested);
    EXPECT_EQ(Find("config:Test"), nullptr);
    EXPECT_EQ(Find("file:main.c"), nullptr);
    EXPECT_EQ(Find("bogus"), nullptr);
}

// "src/main.c/x" could also mean a child "x" of nested, but a file is stored under the whole path.
// No file is stored as "src/main.c/VEXA_FileCfg", so there the second reading finds the child,
// which has to exist first because Find does not create by default.
TEST_F(TargetLookupTest, AWholePathWinsOverAChild) {
    EXPECT_EQ(Find("file:src/main.c/x"), slashed);
    ProjectElement* settings = ChildOrNew(*nested, "VEXA_FileCfg");
    EXPECT_EQ(Find("file:src/main.c/VEXA_FileCfg"), settings);
}

// A file is found however its stored path is spelled: "/" or "\\" separators, with or without a
// leading ".\\". A file stored exactly as given wins over one that only agrees in spelling.
TEST_F(TargetLookupTest, AFileIsFoundInEverySpellingOfItsPath) {
    ProjectElement* files = root->FindChild(kFilesElement);
    ProjectElement* util =
        AppendNamed(*files, kFileElement, kRelativePathAttribute, ".\\lib\\util.c");
    // These two differ only in the leading ".\", so each exact spelling must find its own file.
    // "./a.c" equals neither stored path and is expected to give plain, the one added first.
    ProjectElement* plain = AppendNamed(*files, kFileElement, kRelativePathAttribute, "a.c");
    ProjectElement* dotted = AppendNamed(*files, kFileElement, kRelativePathAttribute, ".\\a.c");
    // Loose spelling does not extend to other paths: "..\" is not dropped as ".\" is, and a path
    // without its extension or its folder finds nothing.
    struct Case {
        const char* text;
        ProjectElement* file;
    } const cases[] = {
        {"file:src\\main.c", nested},      {"file:.\\src\\main.c", nested},
        {"file:./src/main.c", nested},     {"file:.\\src/main.c", nested},
        {"file:lib\\util.c", util},        {"file:lib/util.c", util},
        {"file:.\\lib\\util.c", util},     {"file:a.c", plain},
        {"file:.\\a.c", dotted},           {"file:./a.c", plain},
        {"file:..\\src\\main.c", nullptr}, {"file:src\\main", nullptr},
        {"file:util.c", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Find(c.text), c.file) << c.text;
    }
    EXPECT_EQ(FindStoredFile(*root, "lib\\util.c"), nullptr) << "the exact look-up stays exact";
    EXPECT_EQ(FindStoredFile(*root, ".\\lib\\util.c"), util);
}

// The attribute is read at each look-up, so changing it on the same tree changes the answer. The
// error text is taken from FindTarget directly because Find returns the element alone.
TEST_F(TargetLookupTest, ActiveConfigurationFollowsTheRootAttribute) {
    EXPECT_EQ(Find("config"), nullptr);
    EXPECT_NE(FindTarget(*root, "config", false).error.find("no active configuration"),
              std::string::npos);
    root->SetAttribute(kActiveAttribute, "Debug");
    EXPECT_EQ(Find("config"), debug);
    root->SetAttribute(kActiveAttribute, "Release");
    EXPECT_EQ(Find("config"), release);
}

// A failed look-up without the create flag must leave the tree as it was, hence the check on debug
// itself. With the flag, only the child is made: an unknown configuration still gives null.
TEST_F(TargetLookupTest, AMissingChildIsMadeOnlyWhenAsked) {
    EXPECT_EQ(Find("config:Debug/VEXA_CParam"), nullptr);
    EXPECT_EQ(debug->FindChild("VEXA_CParam"), nullptr);
    ProjectElement* made = Find("config:Debug/VEXA_CParam", true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent, debug);
    EXPECT_EQ(Find("config:Debug/VEXA_CParam"), made);
    EXPECT_EQ(Find("config:Nothing/VEXA_CParam", true), nullptr);
}

}  // namespace
