/*
 * Checks the functions the host offers to a plug-in through its table of entries, along with two
 * small text helpers for commands and messages. The element services work on the document
 * registered with SetHostState, and the tests watch its changed flag to tell a real edit from a
 * call that altered nothing. The fixture registers a small tree before each test and withdraws it
 * afterwards.
 */
#include "host_services.h"

#include <gtest/gtest.h>

#include "interface/open_file_message.h"
#include "plugin_session.h"
#include "project_tree.h"

namespace {

// Writes the attributes in stored order as "name=value;", so a comparison covers order as well as
// content, and an empty value still shows as "New=;". The walk ends at the element's own end node,
// which IsEnd recognises, not at a null pointer.
std::string AttributeList(const ProjectElement& element) {
    std::string list;
    for (const ElementAttribute* node = element.FirstAttribute(); !element.IsEnd(node);
         node = node->next) {
        list += std::string(node->name.c_str()) + "=" + node->value.c_str() + ";";
    }
    return list;
}

// A registered document: a root with one configuration that has a section.
class HostServicesTest : public testing::Test {
protected:
    // The services take no state argument, so the state has to be registered before any is called.
    // The tree is filled through the tree functions, not the services, and the tests count on
    // changed still being false afterwards.
    void SetUp() override {
        state.root = ProjectElement::Create("LodestarProject");
        SetHostState(&state);
        configuration = AppendNamed(*ChildOrNew(*state.root, kConfigurationsElement),
                                    kConfigurationElement, kNameAttribute, "Debug");
        configuration->SetAttribute("OldName", "Debug");
        configuration->SetAttribute("Keep", "1");
        section = ChildOrNew(*configuration, "VEXA_Output");
    }
    // The state is withdrawn first, so that the host never holds a registered document whose root
    // has been deleted.
    void TearDown() override {
        SetHostState(nullptr);
        ProjectElement::Delete(state.root);
    }

    HostState state;
    ProjectElement* configuration = nullptr;
    ProjectElement* section = nullptr;
};

// The update replaces the whole attribute list: "Keep", absent from the copy, disappears, and the
// order becomes that of the copy. The element itself stays in its place with its section, so
// pointers to either remain good. The copy still belongs to the caller, and the values are read
// after it is deleted, so the element may not lean on the copy's storage.
TEST_F(HostServicesTest, UpdateKeepsTheElementAndTakesTheCopysAttributes) {
    ProjectElement* copy = configuration->Clone();
    ASSERT_NE(copy, nullptr);
    copy->ClearAttributes();
    copy->SetAttribute("OldName", "Release");
    copy->SetAttribute("Name", "Debug");
    copy->SetAttribute("New", "");

    EXPECT_EQ(HostUpdateElement(configuration, copy), 1);
    ProjectElement::Delete(copy);
    EXPECT_EQ(AttributeList(*configuration), "OldName=Release;Name=Debug;New=;");
    EXPECT_EQ(configuration->FindChild("VEXA_Output"), section);
    EXPECT_EQ(configuration->parent->FindChild(kConfigurationElement), configuration);
    EXPECT_TRUE(state.changed);
}

// A return of 1 means the call was accepted, not that something changed; only the flag tells that.
// A null on either side gives 0.
TEST_F(HostServicesTest, AnUnchangedCopyLeavesTheDocumentUnchanged) {
    ProjectElement* copy = configuration->Clone();
    EXPECT_EQ(HostUpdateElement(configuration, copy), 1);
    ProjectElement::Delete(copy);
    EXPECT_FALSE(state.changed);
    EXPECT_EQ(HostUpdateElement(nullptr, configuration), 0);
    EXPECT_EQ(HostUpdateElement(configuration, nullptr), 0);
}

// With two children of one name the earlier one is returned, and finding it does not count as a
// change. A missing child is appended last, without attributes, and marks the document changed;
// asking again gives that same child. A null parent and an empty or null name give null instead of
// a new element.
TEST_F(HostServicesTest, GetChildGivesTheFirstOfItsNameOrANewOne) {
    ProjectElement* second = ProjectElement::Create("VEXA_Output");
    configuration->AppendChild(second);
    EXPECT_EQ(HostGetChildElement(configuration, "VEXA_Output", 0), section);
    EXPECT_FALSE(state.changed);

    ProjectElement* made = HostGetChildElement(configuration, "VEXA_CParam", 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent, configuration);
    EXPECT_EQ(configuration->lastChild, made);
    EXPECT_TRUE(made->IsEnd(made->FirstAttribute()));
    EXPECT_TRUE(state.changed);
    EXPECT_EQ(HostGetChildElement(configuration, "VEXA_CParam", 0), made);

    EXPECT_EQ(HostGetChildElement(nullptr, "X", 0), nullptr);
    EXPECT_EQ(HostGetChildElement(configuration, "", 0), nullptr);
    EXPECT_EQ(HostGetChildElement(configuration, nullptr, 0), nullptr);
}

// The section is a grandchild of the root, so the first call must refuse it and leave both tree
// and flag alone. It is the configuration's sole child, so after the real removal firstChild has
// to be null too.
TEST_F(HostServicesTest, RemoveChildOnlyRemovesAChildOfThatParent) {
    EXPECT_EQ(HostRemoveChildElement(state.root, section), 0);
    EXPECT_EQ(configuration->FindChild("VEXA_Output"), section);
    EXPECT_FALSE(state.changed);
    EXPECT_EQ(HostRemoveChildElement(configuration, section), 1);
    EXPECT_EQ(configuration->FindChild("VEXA_Output"), nullptr);
    EXPECT_EQ(configuration->firstChild, nullptr);
    EXPECT_TRUE(state.changed);
}

// The second text of the record, "VX100", is what the root keeps. A null record is refused and
// must not clear the earlier choice.
TEST_F(HostServicesTest, DeviceSelectionIsKeptInTheRoot) {
    DeviceRecord device{"Vexa", "VX100", 0, nullptr, 0, nullptr, "gcc"};
    EXPECT_EQ(HostDeviceSelected(&device), 1);
    EXPECT_STREQ(state.root->GetAttribute(kDeviceAttribute), "VX100");
    EXPECT_TRUE(state.changed);
    EXPECT_EQ(HostDeviceSelected(nullptr), 0);
    EXPECT_STREQ(state.root->GetAttribute(kDeviceAttribute), "VX100");
}

TEST(HostSlots, FillOnlyTheHostsEntries) {
    // The table starts zeroed, so an entry still null at the end was not filled.
    PluginInterface table{};
    // Any non-null value would do here: it shows whether an entry was overwritten, even with null,
    // and is never called.
    auto marker = reinterpret_cast<void*>(&table);
    table.HostReserved12 = marker;
    table.HostReserved19 = marker;
    table.Unused24 = marker;
    FillHostSlots(table);
    EXPECT_EQ(table.HostReserved12, marker);
    EXPECT_EQ(table.HostReserved19, marker);
    EXPECT_EQ(table.Unused24, marker);
    EXPECT_EQ(table.UpdateElement, &HostUpdateElement);
    EXPECT_EQ(table.GetChildElement, &HostGetChildElement);
    EXPECT_EQ(table.RemoveChildElement, &HostRemoveChildElement);
    EXPECT_EQ(table.RunCommand, &HostRunCommand);
    EXPECT_EQ(table.OutputText, &HostOutputText);
    EXPECT_EQ(table.BeginOutput, &HostBeginOutput);
    EXPECT_EQ(table.DeviceSelected, &HostDeviceSelected);
    EXPECT_EQ(table.Init, nullptr);
    EXPECT_EQ(table.NextDependency, nullptr);
}

// The quotes must enclose the entire line, and the text between them must hold a blank; the
// command comes back without the quotes and the blanks around them. "prog" in quotes has no blank,
// so it is a plain program name. The line with cc.exe begins and ends with a quote but holds
// several elements, so looking at its two ends alone would misjudge it.
TEST(InterpreterCommand, IsOneQuotedElementWithBlanks) {
    struct Case {
        const char* line;
        const char* command;  // null: not the interpreter's
    } const cases[] = {
        {"\"echo one\"", "echo one"},
        {"  \"copy a b\"  ", "copy a b"},
        {"echo one", nullptr},
        {"\"prog\"", nullptr},
        {"\"echo one\" two", nullptr},
        {"\"C:\\Program Files\\cc.exe\" -c \"a b.c\"", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        std::string command;
        EXPECT_EQ(IsInterpreterCommand(c.line, command), c.command != nullptr) << c.line;
        // The command text is compared only for accepted lines; what a refused line leaves in it
        // is not laid down.
        if (c.command != nullptr) {
            EXPECT_EQ(command, c.command);
        }
    }
}

// The message is encoded and read back as one line. A message one byte short gives an empty text,
// and so does a bare path: the 5 bytes passed are its four characters and the closing zero,
// without the message's form.
TEST(OpenFileMessage, BecomesOneLineOfOutput) {
    std::optional<OpenFileMessage> message = EncodeOpenFileMessage("Z:\\work\\demo\\boot.s");
    ASSERT_TRUE(message);
    EXPECT_EQ(OpenFileLine(message->data(), message->size()),
              "Open file: Z:\\work\\demo\\boot.s\n");
    EXPECT_EQ(OpenFileLine(message->data(), message->size() - 1), "");
    EXPECT_EQ(OpenFileLine("Z:\\x", 5), "");
}

}  // namespace
