#include <cfloat>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/allocation_watch.h"
#include "document/foreign_element.h"
#include "document/project_element.h"
#include "document/tree_text.h"

namespace {

class DocumentAttributes : public testing::Test {
protected:
    // Delete also frees the attributes a test left on the element, so the tests need no cleanup of
    // their own.
    ~DocumentAttributes() override { ProjectElement::Delete(element); }

    // Walks the list from the first attribute until IsEnd recognises the end node, which holds no
    // attribute; there is no null to stop at. An attribute without text shows as "Name=", just
    // like one with empty text.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const ElementAttribute* node = element->FirstAttribute(); !element->IsEnd(node);
             node = node->next) {
            names.push_back(std::string(node->name.c_str()) + "=" + node->value.c_str());
        }
        return names;
    }

    ProjectElement* element = ProjectElement::Create("Configuration");
};

TEST_F(DocumentAttributes, EmptyValueIsNotAMissingAttribute) {
    ASSERT_TRUE(element->SetAttribute("Empty", ""));
    // A null value still creates the attribute: it reads back as "", while a null result from
    // GetAttribute is kept for names that are not there.
    ASSERT_TRUE(element->SetAttribute("NullText", nullptr));
    ASSERT_NE(element->GetAttribute("Empty"), nullptr);
    EXPECT_STREQ(element->GetAttribute("Empty"), "");
    ASSERT_NE(element->GetAttribute("NullText"), nullptr);
    EXPECT_STREQ(element->GetAttribute("NullText"), "");
    EXPECT_EQ(element->GetAttribute("Missing"), nullptr);
    EXPECT_EQ(element->GetAttribute(nullptr), nullptr);
    // Names are compared with case, so "empty" does not find "Empty".
    EXPECT_EQ(element->GetAttribute("empty"), nullptr);
}

TEST_F(DocumentAttributes, IntegerValuesReadAsAtoiDoesWithinIntRange) {
    struct Case {
        const char* text;
        int value;
    };
    // Leading spaces and a plus sign are accepted and reading stops at the first character that is
    // no digit, so "12abc" gives 12. Numbers beyond int are clamped: 99999999999 gives INT_MAX,
    // where atoi itself promises nothing.
    const Case cases[] = {
        {"12abc", 12},
        {"-7", -7},
        {"  42", 42},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {"2147483647", INT_MAX},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(element->SetAttribute("Value", c.text));
        // Starts at -1 so that the cases expecting 0 show the getter really stored a value.
        int value = -1;
        EXPECT_STREQ(element->GetAttributeInt("Value", &value), c.text);
        EXPECT_EQ(value, c.value) << c.text;
        // The output pointer is optional; the text is returned either way.
        EXPECT_STREQ(element->GetAttributeInt("Value", nullptr), c.text);
    }
    int value = -1;
    EXPECT_EQ(element->GetAttributeInt("Missing", &value), nullptr);
    // A missing attribute still sets the output, to 0, so callers must look at the returned
    // pointer to tell it from a stored "0".
    EXPECT_EQ(value, 0);
}

TEST_F(DocumentAttributes, FloatingPointValuesReadAsAtofDoes) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c : {Case{"2.5x", 2.5}, Case{"-1e3", -1000.0}, Case{"x", 0.0}}) {
        ASSERT_TRUE(element->SetAttribute("Value", c.text));
        double value = -1;
        EXPECT_STREQ(element->GetAttributeDouble("Value", &value), c.text);
        EXPECT_EQ(value, c.value) << c.text;
    }
    double value = -1;
    EXPECT_EQ(element->GetAttributeDouble("Missing", &value), nullptr);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(element->GetAttributeDouble("Missing", nullptr), nullptr);
}

TEST_F(DocumentAttributes, ReplacingKeepsThePositionAndANewNameGoesLast) {
    element->SetAttribute("A", "1");
    element->SetAttribute("B", "2");
    element->SetAttribute("C", "3");
    ASSERT_TRUE(element->SetAttribute("B", "two"));
    ASSERT_TRUE(element->SetAttribute("D", "4"));
    EXPECT_EQ(Order(), (std::vector<std::string>{"A=1", "B=two", "C=3", "D=4"}));
}

TEST_F(DocumentAttributes, ValueMayComeFromTheAttributeItself) {
    element->SetAttribute("Path", ".\\src\\main.c");
    // The new value points into the text being replaced. A setter that freed the old text before
    // copying the new one would read freed memory.
    ASSERT_TRUE(element->SetAttribute("Path", element->GetAttribute("Path")));
    EXPECT_STREQ(element->GetAttribute("Path"), ".\\src\\main.c");
    // Skips the two characters ".\" so the source starts in the middle of the old block, not at
    // its start.
    ASSERT_TRUE(element->SetAttribute("Path", element->GetAttribute("Path") + 2));
    EXPECT_STREQ(element->GetAttribute("Path"), "src\\main.c");
}

TEST_F(DocumentAttributes, NumbersAreFormattedAsPrintfDoes) {
    struct IntCase {
        int value;
        const char* text;
    };
    for (const IntCase& c : {IntCase{0, "0"}, IntCase{-5, "-5"}, IntCase{INT_MIN, "-2147483648"}}) {
        ASSERT_TRUE(element->SetAttributeInt("Int", c.value));
        EXPECT_STREQ(element->GetAttribute("Int"), c.text);
    }
    struct DoubleCase {
        double value;
        const char* text;
    };
    // These values are exact in binary, so the six decimals of "%f" involve no rounding.
    for (const DoubleCase& c : {DoubleCase{1.5, "1.500000"}, DoubleCase{-0.25, "-0.250000"},
                                DoubleCase{1e20, "100000000000000000000.000000"}}) {
        ASSERT_TRUE(element->SetAttributeDouble("Double", c.value));
        EXPECT_STREQ(element->GetAttribute("Double"), c.text);
    }
    // The longest "%f" text there is: 309 digits, the point and six decimals, and a sign.
    ASSERT_TRUE(element->SetAttributeDouble("Double", -DBL_MAX));
    EXPECT_EQ(std::strlen(element->GetAttribute("Double")), 317u);
}

TEST_F(DocumentAttributes, AttributeNeedsAName) {
    EXPECT_FALSE(element->SetAttribute(nullptr, "x"));
    EXPECT_FALSE(element->SetAttribute("", "x"));
    // A refused name must leave no half-made node in the list.
    EXPECT_TRUE(element->IsEnd(element->FirstAttribute()));
}

// What a reader adds from a file: counted texts, appended in order; a name the element has
// already, an empty name and an element of another module are refused, and running out of memory
// changes nothing.
TEST_F(DocumentAttributes, AddAttributeAppendsOnlyANewName) {
    const std::string_view text = "RelativePath.\\a.cFileType";
    ASSERT_TRUE(element->AddAttribute(text.substr(0, 12), text.substr(12, 5)));
    ASSERT_TRUE(element->AddAttribute(text.substr(17), ""));
    EXPECT_FALSE(element->AddAttribute("RelativePath", "other"));
    EXPECT_FALSE(element->AddAttribute("", "x"));
    EXPECT_EQ(Order(), (std::vector<std::string>{"RelativePath=.\\a.c", "FileType="}));

    ProjectElement* foreign = MakeForeignElement("File");
    EXPECT_FALSE(foreign->AddAttribute("A", "1"));
    EXPECT_EQ(foreign->GetAttribute("A"), nullptr);
    ProjectElement::Delete(foreign);

    for (std::size_t failAt = 1;; ++failAt) {
        const std::string before = TreeText(*element);
        AllocationWatch watch(failAt);
        const bool added = element->AddAttribute("New", "added");
        if (!watch.Failed()) {
            EXPECT_TRUE(added);
            break;
        }
        EXPECT_FALSE(added) << "failing allocation " << failAt;
        EXPECT_EQ(watch.Outstanding(), 0) << "failing allocation " << failAt;
        EXPECT_EQ(TreeText(*element), before) << "failing allocation " << failAt;
    }
    EXPECT_EQ(Order(), (std::vector<std::string>{"RelativePath=.\\a.c", "FileType=", "New=added"}));
}

TEST_F(DocumentAttributes, ClearLeavesAnEmptyListThatTakesNewAttributes) {
    element->SetAttribute("A", "1");
    element->SetAttribute("B", "2");
    AllocationWatch watch;
    element->ClearAttributes();
    EXPECT_EQ(watch.Outstanding(), -6);  // two nodes, each with a name and a value
    EXPECT_TRUE(element->IsEnd(element->FirstAttribute()));
    // An empty list is a ring of one: the end node points back to itself. A previous pointer left
    // on a freed node would break the next append.
    EXPECT_EQ(element->attributes.previous, &element->attributes);
    EXPECT_EQ(element->GetAttribute("A"), nullptr);
    ASSERT_TRUE(element->SetAttribute("C", "3"));
    EXPECT_EQ(Order(), (std::vector<std::string>{"C=3"}));
}

TEST_F(DocumentAttributes, RemoveTakesOneAttributeOutAndKeepsTheOthersInOrder) {
    element->SetAttribute("A", "1");
    element->SetAttribute("B", "2");
    element->SetAttribute("C", "3");
    AllocationWatch watch;
    EXPECT_TRUE(element->RemoveAttribute("B"));
    EXPECT_EQ(watch.Outstanding(), -3);  // the node, its name and its value
    EXPECT_EQ(Order(), (std::vector<std::string>{"A=1", "C=3"}));
    EXPECT_FALSE(element->RemoveAttribute("B"));
    EXPECT_FALSE(element->RemoveAttribute(nullptr));
    EXPECT_TRUE(element->RemoveAttribute("C"));
    EXPECT_TRUE(element->RemoveAttribute("A"));
    EXPECT_TRUE(element->IsEnd(element->FirstAttribute()));
    EXPECT_EQ(element->attributes.previous, &element->attributes);
    ASSERT_TRUE(element->SetAttribute("D", "4"));
    EXPECT_EQ(Order(), (std::vector<std::string>{"D=4"}));
}

TEST_F(DocumentAttributes, RunningOutOfMemoryChangesNothing) {
    element->SetAttribute("A", "1");
    element->SetAttribute("B", "2");
    struct Case {
        const char* name;
        const char* value;
    };
    for (const Case& c : {Case{"A", "replaced"}, Case{"New", "added"}, Case{"Null", nullptr}}) {
        // Fails the first allocation, then the second and so on, until a call finishes without
        // reaching the chosen one; that call must succeed and ends the loop. The three cases
        // replace a value, add an attribute and add one without text.
        for (std::size_t failAt = 1;; ++failAt) {
            // Taken before the watch starts, so the string's own memory is not counted as
            // outstanding.
            const std::string before = TreeText(*element);
            AllocationWatch watch(failAt);
            const bool stored = element->SetAttribute(c.name, c.value);
            if (!watch.Failed()) {
                EXPECT_TRUE(stored) << c.name;
                break;
            }
            // Read before the checks below, whose strings allocate memory too.
            const long long outstanding = watch.Outstanding();
            EXPECT_FALSE(stored) << c.name << " failing allocation " << failAt;
            EXPECT_EQ(outstanding, 0) << c.name << " failing allocation " << failAt;
            EXPECT_EQ(TreeText(*element), before) << c.name << " failing allocation " << failAt;
        }
    }
    // Each case's last pass succeeded, so all three changes are in place, with A still first.
    EXPECT_EQ(Order(), (std::vector<std::string>{"A=replaced", "B=2", "New=added", "Null="}));
}

}  // namespace
