// The one-pass reader of lodestar's own form gives exactly the full reader's tree for what it
// reads, and leaves every other text, well-formed or not, to the full reader.
#include "plain_project_reader.h"

#include <gtest/gtest.h>

#include <variant>

#include "element_pointer.h"
#include "project_json.h"
#include "project_tree.h"

namespace {

// A tree with the texts the writer spells plainly: escapes, blanks, empty values, nesting.
ElementPointer SampleTree() {
    ElementPointer root(ProjectElement::Create(kRootElementName));
    root->SetAttribute("ActiveConfiguration", "Debug");
    root->SetAttribute("Quoted", "say \"hi\"\\ \t tab\r\n/slash");
    root->SetAttribute("Empty", "");
    ProjectElement* files = ChildOrNew(*root, kFilesElement);
    ProjectElement* group = AppendNamed(*files, kGroupElement, kNameAttribute, "Sources");
    ProjectElement* file = AppendNamed(*group, kFileElement, kRelativePathAttribute, ".\\src\\a.c");
    file->SetAttribute("FileType", "1");
    AppendNamed(*file, kFileConfigurationElement, kNameAttribute, "Debug");
    ChildOrNew(*root, kConfigurationsElement);
    return root;
}

std::string FullTreeText(std::string_view text) {
    std::variant<ProjectElement*, ProjectTextError> read = ReadFullProjectText(text);
    auto** root = std::get_if<ProjectElement*>(&read);
    if (root == nullptr) {
        return "error: " + std::get<ProjectTextError>(read).message;
    }
    ElementPointer owned(*root);
    return ElementText(*owned);
}

TEST(PlainProjectReader, ReadsWhatTheWriterWritesAsTheFullReaderDoes) {
    const std::string written = ProjectText(*SampleTree());
    const std::string compact =
        "{\"name\":\"LodestarProject\",\"attributes\":{\"A\":\"1\"},\"children\":[]}";
    for (const std::string& text : {written, compact}) {
        ElementPointer plain(ReadPlainProjectText(text));
        ASSERT_TRUE(plain) << text;
        EXPECT_EQ(ElementText(*plain), FullTreeText(text));
    }
}

// Forms the writer writes for other texts, and forms a person may write: the full reader reads
// them, the plain one leaves them to it.
TEST(PlainProjectReader, LeavesEveryOtherFormToTheFullReader) {
    const char* others[] = {
        "{\"name\": \"LodestarProject\"}",
        "{\"attributes\": {}, \"name\": \"LodestarProject\", \"children\": []}",
        "{\"name\": \"LodestarProject\", \"attributes\": {\"A\": {\"bytes\": \"c0ff\"}}, "
        "\"children\": []}",
        "{\"name\": \"LodestarProject\", \"attributes\": {\"\\u0000c0\": \"x\"}, \"children\": []}",
        "{\"name\": \"LodestarProject\", \"attributes\": {\"A\": \"\\u00e9\"}, \"children\": []}",
        "{\"name\": \"LodestarProject\", \"attributes\": {\"A\": \"\xc3\xa9\"}, \"children\": []}",
        // The same inside a text, beyond its first eight characters, and a DEL, which JSON lets
        // stand.
        "{\"name\": \"LodestarProject\", \"attributes\": {\"A\": "
        "\"abcdefghij\xc3\xa9klmnopqrstu\"}, "
        "\"children\": []}",
        "{\"name\": \"LodestarProject\", \"attributes\": {\"A\": \"abcdefghij\x7fklmnopqrstu\"}, "
        "\"children\": []}",
    };
    for (const char* text : others) {
        EXPECT_EQ(ReadPlainProjectText(text), nullptr) << text;
        EXPECT_EQ(FullTreeText(text).rfind("error: ", 0), std::string::npos) << text;
    }
    const char* faulty[] = {
        "",
        "{\"name\": \"Project\", \"attributes\": {}, \"children\": []}",
        "{\"name\": \"LodestarProject\", \"attributes\": {\"A\": \"1\", \"A\": \"2\"}, "
        "\"children\": []}",
        "{\"name\": \"LodestarProject\", \"attributes\": {\"\": \"1\"}, \"children\": []}",
        "{\"name\": \"LodestarProject\", \"attributes\": {}, \"children\": []} more",
        "{\"name\": \"LodestarProject\", \"attributes\": {\"A\": 1}, \"children\": []}",
        "{\"name\": \"LodestarProject\", \"attributes\": {}, \"children\": [}",
        // Control characters, which a JSON text escapes, inside a text beyond its first eight
        // characters.
        "{\"name\": \"LodestarProject\", \"attributes\": {\"A\": \"abcdefghij\x01klmnopqrstu\"}, "
        "\"children\": []}",
        "{\"name\": \"LodestarProject\", \"attributes\": {\"A\": \"abcdefghij\tklmnopqrstu\"}, "
        "\"children\": []}",
    };
    for (const char* text : faulty) {
        EXPECT_EQ(ReadPlainProjectText(text), nullptr) << text;
        EXPECT_EQ(FullTreeText(text).rfind("error: ", 0), 0u) << text;
    }
}

}  // namespace
