/*
 * Checks the JSON form of a project tree in both directions: the exact text that ProjectText
 * writes, and what ReadProjectText makes of good and faulty texts. The round trips build a tree,
 * write it, read it back through Read and compare names, values and order. Faulty texts stand in
 * two tables that feed one parameterized test, which compares the reported line and a part of the
 * message. Trees are held in Tree, so that a failed assertion, which leaves the test early, still
 * frees them.
 */
#include "project_json.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "stored_text.h"

namespace {

// Lets unique_ptr free a tree through ProjectElement::Delete, the counterpart of Create, instead
// of a plain delete expression.
struct ElementDeleter {
    void operator()(ProjectElement* element) const { ProjectElement::Delete(element); }
};
using Tree = std::unique_ptr<ProjectElement, ElementDeleter>;

// The returned pointer is for filling in the child and must not be put in a Tree of its own: the
// child hangs in the parent's tree, and the tests free the root alone.
ProjectElement* AddChild(ProjectElement& parent, const char* name) {
    ProjectElement* child = ProjectElement::Create(name);
    parent.AppendChild(child);
    return child;
}

// Every byte from 0x80 to 0xFF, in order.
std::string HighBytes() {
    std::string bytes;
    // The counter is an int because an unsigned char could never exceed 0xff, and the loop would
    // not end. Zero is not among the 128 bytes, so the result survives being passed on by c_str().
    for (int byte = 0x80; byte <= 0xff; ++byte) {
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

// Reads a text that is expected to be good. An error is recorded with its line and gives an empty
// Tree, because a fatal gtest assertion cannot be used in a function that returns a value; callers
// therefore check the result with ASSERT_TRUE before they use it.
Tree Read(const std::string& text) {
    std::variant<ProjectElement*, ProjectTextError> read = ReadProjectText(text);
    if (const auto* error = std::get_if<ProjectTextError>(&read)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return nullptr;
    }
    return Tree(std::get<ProjectElement*>(read));
}

// Compares the whole text, so any change of the layout shows here. An element without attributes
// or children still has both members, written as {} and [] on one line.
TEST(ProjectText, IsIndentedByTwoAndEndsWithALineEnd) {
    Tree root(ProjectElement::Create(kRootElementName));
    root->SetAttribute("ActiveConfiguration", "Debug");
    AddChild(*root, "Files");
    EXPECT_EQ(ProjectText(*root),
              "{\n"
              "  \"name\": \"LodestarProject\",\n"
              "  \"attributes\": {\n"
              "    \"ActiveConfiguration\": \"Debug\"\n"
              "  },\n"
              "  \"children\": [\n"
              "    {\n"
              "      \"name\": \"Files\",\n"
              "      \"attributes\": {},\n"
              "      \"children\": []\n"
              "    }\n"
              "  ]\n"
              "}\n");
}

// Neither the keys nor the child names are in alphabetical order, so a writer or reader that
// sorted them would fail: sorted keys would give "Alpha,Mid,Zeta,".
TEST(ProjectText, KeepsAttributeAndChildOrder) {
    Tree root(ProjectElement::Create(kRootElementName));
    for (const char* key : {"Zeta", "Alpha", "Mid"}) {
        root->SetAttribute(key, key);
    }
    AddChild(*root, "Second");
    AddChild(*root, "First");
    Tree back = Read(ProjectText(*root));
    ASSERT_TRUE(back);
    std::string order;
    // The end of the attribute list is asked of the element through IsEnd; the loop does not wait
    // for a null pointer.
    for (const ElementAttribute* node = back->FirstAttribute(); !back->IsEnd(node);
         node = node->next) {
        order += std::string(node->name.c_str()) + ",";
    }
    EXPECT_EQ(order, "Zeta,Alpha,Mid,");
    ASSERT_NE(back->firstChild, nullptr);
    EXPECT_STREQ(back->firstChild->name.c_str(), "Second");
    EXPECT_STREQ(back->lastChild->name.c_str(), "First");
}

// Texts that are no UTF-8 come back byte for byte, wherever they stand.
TEST(ProjectText, RawBytesComeBackExactly) {
    const std::string high = HighBytes();
    // The literal is split after \x80 because a hexadecimal escape takes every hex digit that
    // follows, and the "c" would become part of it. The last two bytes are well-formed UTF-8 for
    // one character, so good and bad sequences stand in the same text.
    const std::string mixed = std::string("ab\x80") + "c\xff\xfe" + "\xc3\xa9";
    Tree root(ProjectElement::Create(kRootElementName));
    root->SetAttribute("High", high.c_str());
    root->SetAttribute(mixed.c_str(), mixed.c_str());
    // An empty value must stay apart from a missing attribute, for which GetAttribute gives null;
    // hence the check for null before the comparison below.
    root->SetAttribute("Empty", "");
    ProjectElement* child = AddChild(*root, high.c_str());
    child->SetAttribute("Plain", "Debug");

    std::string text = ProjectText(*root);
    // The file text is UTF-8 even though the tree's texts are not.
    EXPECT_TRUE(IsWellFormedUtf8(text));
    Tree back = Read(text);
    ASSERT_TRUE(back);
    ASSERT_NE(back->GetAttribute("High"), nullptr);
    EXPECT_EQ(std::string(back->GetAttribute("High")), high);
    ASSERT_NE(back->GetAttribute(mixed.c_str()), nullptr);
    EXPECT_EQ(std::string(back->GetAttribute(mixed.c_str())), mixed);
    ASSERT_NE(back->GetAttribute("Empty"), nullptr);
    EXPECT_STREQ(back->GetAttribute("Empty"), "");
    ASSERT_NE(back->firstChild, nullptr);
    EXPECT_EQ(std::string(back->firstChild->name.c_str()), high);
    // Writing the tree that was read gives the same text again, so loading and saving an unchanged
    // project does not alter it.
    EXPECT_EQ(ProjectText(*back), text);
}

TEST(ProjectText, PlainTextStaysReadable) {
    Tree root(ProjectElement::Create(kRootElementName));
    root->SetAttribute("Name", "Debug");
    root->SetAttribute("Title", "目标文件");
    std::string text = ProjectText(*root);
    EXPECT_NE(text.find("\"Name\": \"Debug\""), std::string::npos);
    // Well-formed UTF-8, Chinese characters included, is written as a plain string; the bytes form
    // must not appear for it.
    EXPECT_EQ(text.find(kBytesMember), std::string::npos) << text;
    Tree back = Read(text);
    ASSERT_TRUE(back);
    EXPECT_STREQ(back->GetAttribute("Title"), "目标文件");
}

TEST(ProjectText, ReadsEscapedFormsWrittenByHand) {
    Tree root = Read(R"({"name": "LodestarProject",
                         "attributes": {"\u0000c0ff": {"bytes": "41FF"}, "Path": "a\\b"},
                         "children": []})");
    ASSERT_TRUE(root);
    EXPECT_STREQ(root->GetAttribute("\xc0\xff"), "A\xff");
    EXPECT_STREQ(root->GetAttribute("Path"), "a\\b");
}

TEST(ProjectText, AttributesAndChildrenMayBeLeftOut) {
    Tree root = Read(R"({"name": "LodestarProject", "children": [{"name": "Files"}]})");
    ASSERT_TRUE(root);
    // An element without "attributes" has an empty list, whose first position is already its end.
    EXPECT_TRUE(root->IsEnd(root->FirstAttribute()));
    ASSERT_NE(root->FindChild("Files"), nullptr);
}

// One faulty text with the fault expected for it. The first field becomes part of the test's name,
// so it must be unique within its table and hold no blanks or punctuation.
struct FaultCase {
    const char* what;
    std::string text;
    int line;
    const char* message;  // a part of the message
};

class ProjectTextFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(ProjectTextFaults, NameTheLineAndTheFault) {
    const FaultCase& fault = GetParam();
    std::variant<ProjectElement*, ProjectTextError> read = ReadProjectText(fault.text);
    if (auto** root = std::get_if<ProjectElement*>(&read)) {
        // The accepted tree has to be freed first, because FAIL returns from the test.
        ProjectElement::Delete(*root);
        FAIL() << "accepted";
    }
    const ProjectTextError& error = std::get<ProjectTextError>(read);
    EXPECT_EQ(error.line, fault.line) << error.message;
    EXPECT_NE(error.message.find(fault.message), std::string::npos) << error.message;
}

const FaultCase kMalformed[] = {
    {"EmptyText", "", 1, "not well-formed JSON"},
    {"OnlyBlanks", "\n\n  \n", 3, "unexpected end of input"},
    {"StrayComma", "{\n  \"name\": \"LodestarProject\",\n  \"attributes\": {,}\n}\n", 3,
     "not well-formed JSON"},
    {"MissingComma", "{\n  \"name\": \"LodestarProject\"\n  \"children\": []\n}\n", 3,
     "not well-formed JSON"},
    {"UnendedString", "{\n  \"name\": \"LodestarProject\",\n  \"attributes\": {\"A\": \"x\n}\n", 3,
     "not well-formed JSON"},
    {"TrailingText", "{\"name\": \"LodestarProject\"}\n\nmore\n", 3, "not well-formed JSON"},
    {"UnclosedObject", "{\n  \"name\": \"LodestarProject\",\n", 2, "end of input"},
    {"BadUtf8", "{\"name\": \"Lodestar\xff\"}", 1, "not well-formed JSON"},
    {"DeepNesting", "\n" + std::string(2000, '['), 2, "nested too deeply"},
};

const FaultCase kStructural[] = {
    {"RootIsArray", "\n[]\n", 2, "an element must be an object, not an array"},
    {"RootNamedOtherwise", "\n\n{\"name\": \"Project\"}\n", 3, "LodestarProject"},
    {"RootWithoutName", "{\n  \"children\": []\n}\n", 1, "needs a \"name\""},
    {"NameIsNumber", "{\n  \"name\": 7\n}\n", 2, "the element name must be a string"},
    {"AttributesIsArray", "{\n  \"name\": \"LodestarProject\",\n  \"attributes\": [\"A\"]\n}\n", 3,
     "\"attributes\" must be an object"},
    {"AttributeIsNumber",
     "{\n  \"name\": \"LodestarProject\",\n  \"attributes\": {\n    \"A\": \"1\",\n"
     "    \"B\": 2\n  }\n}\n",
     5, "\"B\" must be a string, not a number"},
    {"AttributeIsNull", "{\"name\": \"LodestarProject\",\n \"attributes\": {\"A\":\nnull}}", 3,
     "must be a string, not null"},
    {"AttributeTwice",
     "{\"name\": \"LodestarProject\",\n \"attributes\": {\"A\": \"1\",\n \"A\": \"2\"}}", 3,
     "\"A\" appears twice"},
    {"EmptyAttributeName", "{\"name\": \"LodestarProject\",\n \"attributes\": {\"\": \"1\"}}", 2,
     "not a valid name"},
    {"ZeroInValue", "{\"name\": \"LodestarProject\",\n \"attributes\": {\"A\": \"x\\u0000y\"}}", 2,
     "zero character"},
    {"OddHexDigits",
     "{\"name\": \"LodestarProject\",\n \"attributes\": {\"A\": {\"bytes\": \"abc\"}}}", 2,
     "hexadecimal"},
    {"ZeroByte",
     "{\"name\": \"LodestarProject\",\n \"attributes\": {\"A\": {\"bytes\": \"4100\"}}}", 2,
     "zero character"},
    {"BadEscapedName", "{\"name\": \"LodestarProject\",\n \"attributes\": {\"\\u0000zz\": \"1\"}}",
     2, "not a valid name"},
    {"BytesWithOtherMember",
     "{\"name\": \"LodestarProject\",\n \"attributes\": {\"A\": {\"bytes\": \"41\", "
     "\"x\": 1}}}",
     2, "must be a string, not an object"},
    {"ChildrenIsObject", "{\n  \"name\": \"LodestarProject\",\n  \"children\": {}\n}\n", 3,
     "\"children\" must be an array"},
    {"ChildIsString",
     "{\n  \"name\": \"LodestarProject\",\n  \"children\": [\n    \"Files\"\n  ]\n}\n", 4,
     "an element must be an object, not a string"},
    {"ChildWithoutName",
     "{\n  \"name\": \"LodestarProject\",\n  \"children\": [\n    {\n"
     "      \"attributes\": {}\n    }\n  ]\n}\n",
     4, "needs a \"name\""},
    {"UnknownMember", "{\"name\": \"LodestarProject\",\n\n \"childs\": []}", 3,
     "unknown member \"childs\""},
    {"NameTwice", "{\"name\": \"LodestarProject\",\n \"name\": \"LodestarProject\"}", 2,
     "\"name\" appears twice"},
    {"DeepGrandchild",
     "{\"name\": \"LodestarProject\", \"children\": [\n"
     "  {\"name\": \"Files\", \"children\": [\n"
     "    {\"name\": \"File\", \"attributes\": {\n"
     "      \"RelativePath\": \"main.c\",\n"
     "      \"FileType\": true}}]}]}\n",
     5, "\"FileType\" must be a string, not a boolean"},
};

// Makes gtest name the cases by their words instead of their index, so a failure reads as, for
// example, Malformed/ProjectTextFaults.NameTheLineAndTheFault/StrayComma.
std::string CaseName(const testing::TestParamInfo<FaultCase>& info) {
    return info.param.what;
}

INSTANTIATE_TEST_SUITE_P(Malformed, ProjectTextFaults, testing::ValuesIn(kMalformed), CaseName);
INSTANTIATE_TEST_SUITE_P(Structure, ProjectTextFaults, testing::ValuesIn(kStructural), CaseName);

}  // namespace
