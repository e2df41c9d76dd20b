/*
 * Checks that a new driver path replaces only the path half of a stored Drv value, and that the
 * setter callbacks reach the debug section of the open configuration. The first test works on
 * plain text and reads the result back with a scan format; the second opens a project and looks at
 * the section's attributes.
 */
#include "debug/debug_write_back.h"

#include "config/text_scan.h"
#include "support/plugin_fixture.h"

namespace {

using DebugWriteBackTest = PluginTest;

TEST(DriverWithPath, KeepsTheDriverPartInEitherForm) {
    struct Case {
        const char* stored;
        const char* written;
    };
    // Only a complete first group is kept. "(AGDI 1" lacks its bracket, so it becomes "()" like an
    // empty value.
    const Case cases[] = {
        {"(RDI 0),<c:\\old.dll>", "(RDI 0),<c:\\new (x86)\\d.dll>"},
        {"(JDI 3),(c:\\old.dll)", "(JDI 3),<c:\\new (x86)\\d.dll>"},
        {"(),<>", "(),<c:\\new (x86)\\d.dll>"},
        {"", "(),<c:\\new (x86)\\d.dll>"},
        {"junk", "(),<c:\\new (x86)\\d.dll>"},
        {"(AGDI 1", "(),<c:\\new (x86)\\d.dll>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DriverWithPath(c.stored, "c:\\new (x86)\\d.dll"), c.written) << c.stored;
    }
    // What the launch parameters read back from it.
    std::string kind, path;
    int index = -1;
    // The opening brackets stay in the scanned texts because the format does not skip them.
    EXPECT_EQ(ScanText(DriverWithPath("(JDI 3),(c:\\o.dll)", "c:\\a (1)\\d.dll"),
                       "%[^ ] %d),%[^>]>", &kind, &index, &path),
              3);
    EXPECT_EQ(kind, "(JDI");
    EXPECT_EQ(index, 3);
    EXPECT_EQ(path, "<c:\\a (1)\\d.dll");
}

TEST_F(DebugWriteBackTest, CallbacksWriteTheCurrentConfigurationsDebugSection) {
    NewConfiguration("Debug");
    ProjectElement* release = NewConfiguration("Release");
    table->OpenProject(host.root, "Release");
    release->FindChild("VEXA_Debug")->SetAttribute("Drv", "(RDI 2),<c:\\old.dll>");
    SetDriverPath("c:\\new.dll");
    SetAppPath("c:\\app.elf");
    SetServerOptions("-speed 4000");
    // A null text must leave the options stored just before.
    SetServerOptions(nullptr);
    const ProjectElement* debug = release->FindChild("VEXA_Debug");
    EXPECT_STREQ(debug->GetAttribute("Drv"), "(RDI 2),<c:\\new.dll>");
    EXPECT_STREQ(debug->GetAttribute("AppPath"), "c:\\app.elf");
    EXPECT_STREQ(debug->GetAttribute("SrvOpt"), "-speed 4000");
}

}  // namespace
