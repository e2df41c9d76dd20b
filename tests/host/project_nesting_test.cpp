#include "project_nesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "dependency_store.h"
#include "json_tree.h"
#include "project_json.h"
#include "project_tree.h"

namespace {

struct ElementDeleter {
    void operator()(ProjectElement* element) const { ProjectElement::Delete(element); }
};
using Tree = std::unique_ptr<ProjectElement, ElementDeleter>;

// The objects and arrays that a JSON value nests, itself included.
std::size_t Nesting(const nlohmann::json& value) {
    std::size_t inner = 0;
    if (value.is_structured()) {
        for (const nlohmann::json& item : value) {
            inner = std::max(inner, Nesting(item));
        }
        return inner + 1;
    }
    return 0;
}

struct Shape {
    const char* name;
    int groups;       // groups nested below "Files"
    bool bytes;       // the deepest group holds a value spelled as bytes
    bool section;     // the deepest group holds a section element
    bool dependency;  // a source in the deepest group holds a prerequisite (left out of the file)
};

// A project whose "Files" holds a chain of groups g1, g2, ... in each other.
Tree Project(const Shape& shape) {
    Tree root(ProjectElement::Create(kRootElementName));
    ProjectElement* parent = ChildOrNew(*root, kFilesElement);
    for (int group = 1; group <= shape.groups; ++group) {
        parent = AppendNamed(*parent, kGroupElement, kNameAttribute, "g" + std::to_string(group));
    }
    if (shape.bytes) {
        parent->SetAttribute("Note", "\xff\xfe");
    }
    if (shape.section) {
        ChildOrNew(*parent, "VEXA_CParam")->SetAttribute("Misc", "-O2");
    }
    if (shape.dependency) {
        ProjectElement* file = AppendNamed(*parent, kFileElement, kRelativePathAttribute, "a.c");
        file->SetAttribute("FileType", "1");
        AppendNamed(*file, kDependencyElement, kRelativePathAttribute, "a.h");
    }
    return root;
}

const Shape kShapes[] = {
    {"Flat", 0, false, false, false},
    {"OneGroup", 1, false, false, false},
    {"ThreeGroupsWithBytes", 3, true, false, false},
    {"AtTheLimit", 254, false, false, false},
    {"BytesPastTheLimit", 254, true, false, false},
    {"SectionPastTheLimit", 254, false, true, false},
    {"OneGroupPastTheLimit", 255, false, false, false},
    {"BytesBelowTheLimit", 253, true, false, false},
    {"PrerequisiteLeftOut", 253, false, false, true},
};

class ProjectNestingTest : public testing::TestWithParam<Shape> {};

// The measure is the nesting of the text that the save writes, and a tree fits exactly when the
// reader takes that text back.
TEST_P(ProjectNestingTest, IsTheNestingOfTheSavedTextAndFitsWhatTheReaderTakes) {
    Tree root = Project(GetParam());
    const std::string text = ProjectText(*root);
    const ProjectNesting measured = MeasureProjectNesting(*root);
    EXPECT_EQ(measured.values, Nesting(nlohmann::json::parse(text)));

    std::string why;
    const bool fits = FitsProjectFile(*root, why);
    std::variant<ProjectElement*, ProjectTextError> read = ReadProjectText(text);
    if (ProjectElement* const* back = std::get_if<ProjectElement*>(&read)) {
        ProjectElement::Delete(*back);
        EXPECT_TRUE(fits) << why;
    } else {
        EXPECT_FALSE(fits);
        EXPECT_NE(std::get<ProjectTextError>(read).message.find("nested too deeply"),
                  std::string::npos);
        EXPECT_NE(why.find("group \"g" + std::to_string(GetParam().groups) + "\""),
                  std::string::npos)
            << why;
        EXPECT_NE(why.find("at most " + std::to_string(kMaxJsonNesting)), std::string::npos) << why;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ProjectNestingTest, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
