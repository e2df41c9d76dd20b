// The file properties page over fake controls: the kind it shows, the placement lists and their
// refusal, the size and date of the file, and what it writes.
#include <gmock/gmock.h>

#include "settings/file_properties_page.h"
#include "support/fake_page_site.h"
#include "support/plugin_fixture.h"

namespace {

using ::testing::ElementsAre;
using Page = CPropertiePage;

class FilePropertiesTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        // The placement lists take their regions from this configuration, so a test sets the
        // region attributes before it opens the page.
        debug = NewConfiguration("Debug");
        table->OpenProject(host.root, "Debug");
    }

    // A page over a file element, shown as the sheet first shows it.
    std::unique_ptr<Page> Open(ProjectElement* file) {
        auto page = std::make_unique<Page>(context, debug, file, true);
        // A fresh site for each page, so no text or selection is left over from the file opened
        // before. Controls() therefore speaks of the page opened last.
        site = std::make_unique<FakePageSite>(std::initializer_list<int>{
            Page::kPath, Page::kKind, Page::kSize, Page::kDate, Page::kIncludeInBuild,
            Page::kAlwaysBuild, Page::kCode, Page::kZeroData, Page::kOtherData});
        page->AttachPage(site.get());
        page->OnInitDialog();
        page->OnSetActive();
        return page;
    }
    FakeControls& Controls() { return site->controls; }

    ProjectElement* debug;
    SettingsContext context{config(), TheApp().host, TheApp().disk};
    std::unique_ptr<FakePageSite> site;
};

TEST_F(FilePropertiesTest, TheKindFollowsTheStoredFileType) {
    struct Case {
        const char* fileType;  // null: absent
        const char* elementName;
        const char* shown;  // empty: nothing selected
    };
    // A number outside the known types, such as "7" or "5", is shown as another file, while "0"
    // selects nothing at all. Without the attribute the element's name decides: "Header" is a
    // header, "File" another file.
    const Case cases[] = {
        {"1", "File", "C语言源文件"},  {"2", "File", "汇编文件"},
        {"3", "File", "C++源文件"},    {"4", "File", "头文件"},
        {"10", "File", "库文件"},      {"11", "File", "目标文件"},
        {"12", "File", "文本文件"},    {"7", "File", "其它文件"},
        {"5", "File", "其它文件"},     {"0", "File", ""},
        {nullptr, "Header", "头文件"}, {nullptr, "File", "其它文件"},
    };
    for (const Case& c : cases) {
        ProjectElement* file = host.AddFile("x");
        // This is the name of the element in the project tree, not the file's path.
        file->name.Assign(c.elementName);
        if (c.fileType != nullptr) {
            file->SetAttribute("FileType", c.fileType);
        }
        auto page = Open(file);
        EXPECT_EQ(Controls().SelectedText(Page::kKind), c.shown) << c.fileType;
        EXPECT_FALSE(Controls().IsEnabled(Page::kKind)) << "shown, not edited";
    }
}

TEST_F(FilePropertiesTest, PlacementListsNameTheRegionsAndOnlyLinkInputsChooseThem) {
    // Each region between '#' signs gives its start and length in the second and third fields. The
    // lists show the last address instead: 0x20000000 + 0x00008000 - 1 = 0x20007fff. A region of
    // length 0 has no range to show.
    debug->SetAttribute("XRAM", "1,0x20000000,0x00008000,0#0,0,0,0#0,0,0,0");
    debug->SetAttribute("IROM", "1,0x00000000,0x00020000,1#0,0,0,0");
    ProjectElement* source = NewFile("src\\a.c");
    auto page = Open(source);
    // Regions without a range stay in the list, so a position means the same region in every
    // configuration.
    EXPECT_THAT(Controls().Items(Page::kZeroData),
                ElementsAre("<default>", "XRAM1[0x20000000 - 0x20007fff]",
                            "XRAM2[<range unspecified>]", "XRAM3[<range unspecified>]",
                            "IRAM1[<range unspecified>]", "IRAM2[<range unspecified>]"));
    EXPECT_EQ(Controls().Items(Page::kCode).size(), 11u);
    // The last address is 0x00000000 + 0x00020000 - 1 = 0x0001ffff.
    EXPECT_EQ(Controls().Items(Page::kCode)[4], "IROM1[0x00000000 - 0x0001ffff]");
    // A C source is compiled, not handed to the linker as it stands, so it cannot choose a
    // placement here.
    EXPECT_FALSE(Controls().IsEnabled(Page::kCode));

    ProjectElement* library = NewFile("lib\\x.a");
    // The attributes hold the position in the list: 1 is XRAM1, which has a range, and is shown as
    // selected.
    library->SetAttribute("bss", "1");
    library->SetAttribute("rw", "2");  // unspecified: shown as the default
    // Beyond the 11 entries of the list, so the default is shown.
    library->SetAttribute("ro", "99");
    page = Open(library);
    EXPECT_TRUE(Controls().IsEnabled(Page::kCode));
    EXPECT_EQ(Controls().Selection(Page::kZeroData), 1);
    EXPECT_EQ(Controls().Selection(Page::kOtherData), 0);
    EXPECT_EQ(Controls().Selection(Page::kCode), 0);

    // Position 3 is XRAM3, which has no range. The page refuses it with a message, goes back to
    // the default and does not count it as a change.
    Controls().SetSelection(Page::kOtherData, 3);
    page->OnCommand(Page::kOtherData, ControlEvent::SelectionChanged);
    EXPECT_THAT(messages, ElementsAre("该存储空间为无效区域，不能选择"));
    EXPECT_EQ(Controls().Selection(Page::kOtherData), 0);
    EXPECT_EQ(page->m_bModified, 0);
    // XRAM1 has a range, so the same list now takes the choice and the page becomes modified.
    Controls().SetSelection(Page::kOtherData, 1);
    page->OnCommand(Page::kOtherData, ControlEvent::SelectionChanged);
    EXPECT_EQ(page->m_bModified, 1);
}

TEST_F(FilePropertiesTest, SizeAndDateOfARelativePathComeFromTheProjectFolder) {
    ASSERT_TRUE(platform::MakeFolder(host.folder + "\\src"));
    // Six characters and the line feed make the 7 bytes expected below.
    ASSERT_TRUE(platform::WriteWholeFile(host.folder + "\\src\\a.c", "int a;\n"));
    // 2021-03-04 12:00 UTC: the date is the same day in every time zone but the farthest.
    ASSERT_TRUE(platform::SetLastWriteTime(host.folder + "\\src\\a.c",
                                           platform::FileTime{132593616000000000}));
    // Moves away from the project folder, so that "src\\a.c" is found only if the page resolves it
    // against the project.
    platform::SetCurrentFolder(platform::TempFolder());
    auto page = Open(NewFile("src\\a.c"));
    EXPECT_EQ(Controls().Text(Page::kPath), "src\\a.c");
    EXPECT_EQ(Controls().Text(Page::kSize), "7 Bytes");
    EXPECT_EQ(Controls().Text(Page::kDate), "Thu, Mar 04, 2021");

    // A file missing from the disk leaves both fields empty and is no error.
    page = Open(NewFile("src\\gone.c"));
    EXPECT_EQ(Controls().Text(Page::kSize), "");
    EXPECT_EQ(Controls().Text(Page::kDate), "");
}

TEST_F(FilePropertiesTest, BuildFlagsGoToTheCopyAndReachTheFileOnApply) {
    ProjectElement* file = NewFile("src\\a.c");
    // The flags live in this child of the file's element, so the test looks here for what OnApply
    // writes.
    ProjectElement* build = TheApp().host.GetChildElement(file, "VEXA_FileCfg");
    build->SetAttribute("IncBld", "1");
    build->SetAttribute("UseLocl", "0");
    auto page = Open(file);
    EXPECT_EQ(Controls().Check(Page::kIncludeInBuild), kChecked);
    EXPECT_EQ(Controls().Check(Page::kAlwaysBuild), kUnchecked);

    // The third state of the box is stored as "2", next to "0" for unchecked and "1" for checked.
    Controls().SetCheck(Page::kAlwaysBuild, kIndeterminate);
    page->OnCommand(Page::kAlwaysBuild, ControlEvent::Clicked);
    EXPECT_STREQ(build->GetAttribute("UseLocl"), "0") << "the copy only, until applied";
    page->OnApply();
    EXPECT_STREQ(build->GetAttribute("UseLocl"), "2");

    // The defaults leave both flags indeterminate in the controls and the copy; the element gets
    // them with the next OnApply.
    page->RestoreDefaults();
    EXPECT_EQ(Controls().Check(Page::kIncludeInBuild), kIndeterminate);
    EXPECT_EQ(Controls().Check(Page::kAlwaysBuild), kIndeterminate);
    page->OnApply();
    EXPECT_STREQ(build->GetAttribute("IncBld"), "2");
}

}  // namespace
