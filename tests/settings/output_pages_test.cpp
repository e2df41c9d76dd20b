// The output and listing pages: where the image and the listings go, the stored forms of
// "OutName" and "OutList" in every shape, and what each change makes the next build do.
#include <gmock/gmock.h>

#include "config/output_names.h"
#include "settings/list_page.h"
#include "settings/output_page.h"
#include "support/fake_page_site.h"
#include "support/plugin_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// GetAttribute gives null for an attribute that was never set. "(none)" keeps that case apart from
// one stored as an empty string.
std::string Stored(const ProjectElement* element, const char* key) {
    const char* value = element->GetAttribute(key);
    return value != nullptr ? value : "(none)";
}

// The same stored value is read by two functions with different fallbacks. Where no name can be
// found, the output page takes the project name passed in ("proj") and the map caption takes
// "Unknown".
TEST(OutputNames, ThePagesSplitAndJoinEveryStoredShape) {
    struct Case {
        const char* outName;
        const char* folder;
        const char* name;
        const char* mapFolder;
        const char* mapName;
    };
    // The text after the comma is split at its last backslash: "1,.\Debug\app" gives ".\Debug" and
    // "app". Without a backslash the two readers part ways: "1,app" is still "app" for the page
    // but "Unknown" for the map caption. Without a comma the map folder reads "unknown" and the
    // page's folder is empty, even for "a\b", whose name is still found.
    const Case cases[] = {
        {"1,.\\Debug\\app", ".\\Debug", "app", ".\\Debug", "app"},
        {"0,.\\Release\\demo", ".\\Release", "demo", ".\\Release", "demo"},
        {"1,C:\\out\\编译\\固件", "C:\\out\\编译", "固件", "C:\\out\\编译", "固件"},
        {"1,app", "", "app", "", "Unknown"},
        {"1,\\app", "", "app", "", "app"},
        {"1,", "", "proj", "", "Unknown"},
        {"", "", "proj", "unknown", "Unknown"},
        {"junk", "", "proj", "unknown", "Unknown"},
        {"a\\b", "", "b", "unknown", "b"},
    };
    for (const Case& c : cases) {
        OutputNameParts page = OutputPagePartsOf(c.outName, "proj");
        EXPECT_EQ(page.folder, c.folder) << c.outName;
        EXPECT_EQ(page.name, c.name) << c.outName;
        OutputNameParts map = MapCaptionPartsOf(c.outName);
        EXPECT_EQ(map.folder, c.mapFolder) << c.outName;
        EXPECT_EQ(map.name, c.mapName) << c.outName;
        // What the page writes back for these parts reads back as the same parts.
        OutputNameParts again = OutputPagePartsOf(OutNameFor(page.folder, page.name), "other");
        // The second reading gets "other" as its project name, so a name lost in writing would
        // show up here. For "1," the page takes "proj", writes "1,proj" and must read "proj"
        // again.
        EXPECT_EQ(again.folder, page.folder) << c.outName;
        EXPECT_EQ(again.name, page.name) << c.outName;
    }
    EXPECT_EQ(OutNameFor("", "app"), "1,app");  // not "1,\app", at the root of the drive
    EXPECT_EQ(OutNameFor(".\\Debug", "app"), "1,.\\Debug\\app");
    // The flag before the comma is dropped, whether it is 0 or 1.
    EXPECT_EQ(ListingFolderOf("1,.\\Lst"), ".\\Lst");
    EXPECT_EQ(ListingFolderOf("0,"), "");
    EXPECT_EQ(ListingFolderOf("bin"), "bin");  // without a comma it is all folder
}

class OutputPagesTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        context.session.bSettingsChanged = 0;
        configuration = ProjectElement::Create("Debug");
        output = ProjectElement::Create("VEXA_Output");
        debug = ProjectElement::Create("VEXA_Debug");
        c = ProjectElement::Create("VEXA_CParam");
        assembler = ProjectElement::Create("VEXA_AsmParam");
        linker = ProjectElement::Create("VEXA_Linker");
        output->SetAttribute("OutName", "1,.\\Debug\\app");
        output->SetAttribute("OutType", "1");
        output->SetAttribute("Debug", "1");
        output->SetAttribute("OutMK", "1");
        output->SetAttribute("OutHex", "2");
        output->SetAttribute("OutList", "1,.\\Lst");
        debug->SetAttribute("hwSIM", "1,1,1,<>");
        c->SetAttribute("List", "0");
        assembler->SetAttribute("List", "1");
        linker->SetAttribute("List", "0,1");
    }
    void TearDown() override {
        outputPage.reset();
        listPage.reset();
        for (ProjectElement* e : {configuration, output, debug, c, assembler, linker}) {
            ProjectElement::Delete(e);
        }
        context.session.bSettingsChanged = 0;
        PluginTest::TearDown();
    }

    // Builds a fresh page from the attributes as they are now and takes it through attach,
    // initialise and activate, in that order. A second call replaces the page, so a reference
    // returned earlier is no longer valid.
    COutputPage& OutputPage() {
        outputPage = std::make_unique<COutputPage>(context, configuration, output, debug, "proj");
        outputPage->AttachPage(&site);
        outputPage->OnInitDialog();
        outputPage->OnSetActive();
        return *outputPage;
    }
    // Works like OutputPage(). The output element is passed here too, since it holds both the
    // listing folder in "OutList" and the image name in "OutName" that the map caption is built
    // from.
    CListPage& ListPage() {
        listPage =
            std::make_unique<CListPage>(context, configuration, output, c, assembler, linker);
        listPage->AttachPage(&site);
        listPage->OnInitDialog();
        listPage->OnSetActive();
        return *listPage;
    }
    // OnCommand carries no check state, so the new state has to be in the control before the page
    // is told of the click.
    void Click(CVexaPropertyPage& page, int id, int state) {
        site.controls.SetCheck(id, state);
        page.OnCommand(id, ControlEvent::Clicked);
    }
    void AnswerFolder(std::string folder) {
        // The folder is captured by value because the hook stays installed after this function has
        // returned.
        platform::SetDialogHook([folder](const platform::DialogRequest& request) {
            EXPECT_EQ(request.kind, platform::DialogRequest::Kind::BrowseFolder);
            EXPECT_EQ(request.title, "请选择目录:");
            platform::DialogAnswer answer;
            answer.path = folder;
            return answer;
        });
    }

    // Initialised when the fixture object is constructed, which is before SetUp runs, so config()
    // and TheApp() have to be usable by then.
    SettingsContext context{config(), TheApp().host, TheApp().disk};
    ProjectElement* configuration = nullptr;
    ProjectElement* output = nullptr;
    ProjectElement* debug = nullptr;
    ProjectElement* c = nullptr;
    ProjectElement* assembler = nullptr;
    ProjectElement* linker = nullptr;
    // Both pages attach to this one site, so the controls a test reads are in the same place
    // whichever page it has built.
    FakePageSite site;
    std::unique_ptr<COutputPage> outputPage;
    std::unique_ptr<CListPage> listPage;
};

TEST_F(OutputPagesTest, TheOutputPageShowsAndKeepsWhatIsStored) {
    COutputPage& page = OutputPage();
    EXPECT_EQ(site.controls.Text(COutputPage::kFolder), ".\\Debug");
    EXPECT_EQ(site.controls.Text(COutputPage::kName), "app");
    EXPECT_EQ(site.controls.Text(COutputPage::kExecutable), "创建可执行文件(&X):.\\Debug\\app.elf");
    EXPECT_EQ(site.controls.Text(COutputPage::kLibrary), "创建库文件(&L):.\\Debug\\app.a");
    EXPECT_EQ(site.controls.Check(COutputPage::kExecutable), kChecked);
    EXPECT_EQ(site.controls.SelectedText(COutputPage::kFormat), "BIN文件");
    page.OnKillActive();  // nothing changed: nothing written
    Click(page, COutputPage::kExecutable, kChecked);
    page.OnKillActive();
    const std::pair<const char*, const char*> kept[] = {{"OutName", "1,.\\Debug\\app"},
                                                        {"OutType", "1"},
                                                        {"Debug", "1"},
                                                        {"OutMK", "1"},
                                                        {"OutHex", "2"}};
    for (const auto& [key, value] : kept) {
        EXPECT_EQ(Stored(output, key), value) << key;
    }

    output->SetAttribute("OutName", "0,.\\Debug\\app");  // follows the configuration until edited
    OutputPage();
    site.controls.SetText(COutputPage::kName, "boot");
    outputPage->OnCommand(COutputPage::kName, ControlEvent::TextChanged);
    EXPECT_EQ(site.controls.Text(COutputPage::kLibrary), "创建库文件(&L):.\\Debug\\boot.a");
    site.controls.SetCheck(COutputPage::kExecutable, kUnchecked);  // radio buttons of one group
    Click(*outputPage, COutputPage::kLibrary, kChecked);
    outputPage->OnKillActive();
    EXPECT_EQ(Stored(output, "OutName"), "1,.\\Debug\\boot");
    EXPECT_EQ(Stored(output, "OutType"), "2");
}

// Two edits are made in one visit to the page. The empty name is turned down with a single message
// and the old "OutName" stays, but the format chosen alongside it is still written, going from "2"
// to "1".
TEST_F(OutputPagesTest, AnEmptyNameIsRefusedAndTheRestIsSaved) {
    COutputPage& page = OutputPage();
    site.controls.SetText(COutputPage::kName, "");
    page.OnCommand(COutputPage::kName, ControlEvent::TextChanged);
    site.controls.SetSelection(COutputPage::kFormat, 1);
    page.OnCommand(COutputPage::kFormat, ControlEvent::SelectionChanged);
    page.OnKillActive();
    EXPECT_THAT(messages, ElementsAre("输出文件名不能为空，输出文件名未保存"));
    EXPECT_EQ(Stored(output, "OutName"), "1,.\\Debug\\app");
    EXPECT_EQ(Stored(output, "OutHex"), "1");
}

TEST_F(OutputPagesTest, ANameThatWindowsCannotTakeIsRefusedAndTheStoredOneStays) {
    struct Case {
        const char* typed;
        const char* message;  // null: stored
    };
    const Case cases[] = {
        {"boot", nullptr},
        {"应用 v1.2", nullptr},
        {"bad:na/me*?\"<>|",
         "输出文件名含有文件名中不能使用的字符：\":\" \"/\" \"*\" \"?\" \"\"\" \"<\" \">\" \"|\""},
        {"a\\b", "输出文件名含有文件名中不能使用的字符：\"\\\""},
        {"app.", "输出文件名不能以点(.)或空格结尾。"},
        {"app ", "输出文件名不能以点(.)或空格结尾。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        output->SetAttribute("OutName", "1,.\\Debug\\app");
        COutputPage& page = OutputPage();
        site.controls.SetText(COutputPage::kName, c.typed);
        page.OnCommand(COutputPage::kName, ControlEvent::TextChanged);
        EXPECT_THAT(messages, IsEmpty());  // not while typing
        page.OnCommand(COutputPage::kName, ControlEvent::FocusLost);
        if (c.message == nullptr) {
            EXPECT_THAT(messages, IsEmpty());
            EXPECT_TRUE(page.OnKillActive());
            EXPECT_EQ(Stored(output, "OutName"), std::string("1,.\\Debug\\") + c.typed);
            continue;
        }
        const std::string message = std::string(c.message) + "\r\n原来的值保持不变。";
        EXPECT_THAT(messages, ElementsAre(message));
        EXPECT_TRUE(site.controls.AllSelected(COutputPage::kName));
        // Leaving the page, Apply or OK refuse it again, and nothing is written.
        EXPECT_FALSE(page.OnKillActive());
        EXPECT_THAT(messages, ElementsAre(message, message));
        EXPECT_EQ(Stored(output, "OutName"), "1,.\\Debug\\app");
    }
}

TEST_F(OutputPagesTest, AnImageWithoutAFolderIsCalledByItsBareName) {
    output->SetAttribute("OutName", "1,app");
    output->SetAttribute("OutType", "");
    COutputPage& page = OutputPage();
    EXPECT_EQ(site.controls.Text(COutputPage::kExecutable), "创建可执行文件(&X):app.elf");
    site.controls.SetText(COutputPage::kName, "fw");
    page.OnCommand(COutputPage::kName, ControlEvent::TextChanged);
    page.OnKillActive();
    EXPECT_EQ(Stored(output, "OutName"), "1,fw");
}

TEST_F(OutputPagesTest, AMissingKindIsSavedAsAnExecutable) {
    ProjectElement* bare = ProjectElement::Create("VEXA_Output");
    bare->SetAttribute("OutName", "1,.\\Debug\\app");
    // The helpers read the member output, so the element without "OutType" is swapped into its
    // place for the length of this test.
    std::swap(bare, output);
    COutputPage& page = OutputPage();
    // With no kind stored neither radio button is checked. Saving after an unrelated edit is what
    // fills in "1".
    EXPECT_EQ(site.controls.Check(COutputPage::kExecutable), kUnchecked);
    EXPECT_EQ(site.controls.Check(COutputPage::kLibrary), kUnchecked);
    Click(page, COutputPage::kDebugInfo, kChecked);
    page.OnKillActive();
    EXPECT_EQ(Stored(output, "OutType"), "1");
    // The page goes first because it was built on the bare element. The second swap gives the
    // fixture its own element back for TearDown to delete, and bare again points to the one
    // deleted here. The checks above are EXPECT ones, which carry on after a failure, so this
    // cleanup is still reached.
    outputPage.reset();
    std::swap(bare, output);
    ProjectElement::Delete(bare);
}

TEST_F(OutputPagesTest, ConversionChangesCompileAgainOnlyWhileTheyDiffer) {
    struct Case {
        std::vector<int> debugClicks;  // the states the check box is clicked into
        int format;                    // -1: left alone
        bool recompile;
        int warnings;
    };
    const Case cases[] = {
        {{kUnchecked}, -1, true, 1},
        {{kUnchecked, kChecked}, -1, false, 1},  // back as loaded: only a link
        {{}, 0, true, 0},
        {{}, 2, false, 0},
    };
    for (const Case& k : cases) {
        for (const char* key : {"asModify", "cModify", "linkModify"}) {
            configuration->SetAttribute(key, "0");
        }
        messages.clear();
        context.session.bSettingsChanged = 0;
        COutputPage& page = OutputPage();
        for (int state : k.debugClicks) {
            Click(page, COutputPage::kDebugInfo, state);
        }
        if (k.format >= 0) {
            site.controls.SetSelection(COutputPage::kFormat, k.format);
            page.OnCommand(COutputPage::kFormat, ControlEvent::SelectionChanged);
        }
        page.OnKillActive();
        page.OnApply();
        const std::string trace =
            std::to_string(k.debugClicks.size()) + "/" + std::to_string(k.format);
        EXPECT_EQ(Stored(configuration, "cModify"), k.recompile ? "1" : "0") << trace;
        EXPECT_EQ(Stored(configuration, "asModify"), k.recompile ? "1" : "0") << trace;
        EXPECT_EQ(Stored(configuration, "linkModify"), k.recompile ? "0" : "1") << trace;
        EXPECT_EQ(messages.size(), static_cast<std::size_t>(k.warnings)) << trace;
        output->SetAttribute("Debug", "1");
        output->SetAttribute("OutHex", "2");
    }
}

TEST_F(OutputPagesTest, TheOutputDefaultsNameTheImageAfterTheProject) {
    COutputPage& page = OutputPage();
    page.RestoreDefaults();
    EXPECT_EQ(site.controls.Text(COutputPage::kFolder), ".\\DebugRel");
    EXPECT_EQ(site.controls.Text(COutputPage::kName), "proj");
    // The defaults are checked in the controls first, and in the attributes once the page has been
    // left.
    page.OnKillActive();
    EXPECT_EQ(Stored(output, "OutName"), "1,.\\DebugRel\\proj");
    EXPECT_EQ(Stored(output, "OutHex"), "0");
    EXPECT_EQ(Stored(output, "OutMK"), "0");
}

TEST_F(OutputPagesTest, TheBrowsedFolderIsProjectRelative) {
    COutputPage& page = OutputPage();
    AnswerFolder(host.folder + "\\bin\\");
    page.OnCommand(COutputPage::kBrowse, ControlEvent::Clicked);
    EXPECT_EQ(site.controls.Text(COutputPage::kFolder), ".\\bin");
    page.OnKillActive();
    EXPECT_EQ(Stored(output, "OutName"), "1,.\\bin\\app");

    CListPage& list = ListPage();
    AnswerFolder(host.folder + "\\lst");
    list.OnCommand(CListPage::kBrowse, ControlEvent::Clicked);
    EXPECT_EQ(site.controls.Text(CListPage::kAssembler), "汇编列表(&S):.\\lst\\*.lst");
    list.OnKillActive();
    EXPECT_EQ(Stored(output, "OutList"), "1,.\\lst");
}

TEST_F(OutputPagesTest, TheListingPageShowsAndKeepsWhatIsStored) {
    CListPage& page = ListPage();
    EXPECT_EQ(site.controls.Text(CListPage::kFolder), ".\\Lst");
    EXPECT_EQ(site.controls.Text(CListPage::kCompiler), "&C 编译列表:.\\Lst\\*.lst");
    // The map goes beside the image, so its caption follows "OutName" and not the listing folder
    // shown in the other captions.
    EXPECT_EQ(site.controls.Text(CListPage::kMap), "连接列表(&i):.\\Debug\\app.map");
    EXPECT_EQ(site.controls.Check(CListPage::kAssembler), kChecked);
    EXPECT_EQ(site.controls.Check(CListPage::kCrossReference), kChecked);
    EXPECT_FALSE(site.controls.IsEnabled(CListPage::kCrossReference));  // only with the map
    Click(page, CListPage::kMap, kChecked);
    EXPECT_TRUE(site.controls.IsEnabled(CListPage::kCrossReference));
    Click(page, CListPage::kMap, kUnchecked);
    page.OnKillActive();
    EXPECT_EQ(Stored(output, "OutList"), "1,.\\Lst");
    EXPECT_EQ(Stored(assembler, "List"), "1");
    EXPECT_EQ(Stored(c, "List"), "0");
    // The linker's value is the map flag followed by the cross reference flag. The second keeps
    // its 1 although its box is disabled while the map is off.
    EXPECT_EQ(Stored(linker, "List"), "0,1");

    output->SetAttribute("OutList", "bin");  // no comma: all of it is the folder
    // This call destroys the page that the reference page stands for, so the rest of the test uses
    // again.
    CListPage& again = ListPage();
    EXPECT_EQ(site.controls.Text(CListPage::kFolder), "bin");
    Click(again, CListPage::kCompiler, kChecked);
    again.OnKillActive();
    // A value stored without a comma is written back with one, and its flag is 0 since the folder
    // was not edited.
    EXPECT_EQ(Stored(output, "OutList"), "0,bin");
    EXPECT_EQ(Stored(c, "List"), "1");
}

// A folder or name holding "&" shows it as it is: the caption's one mnemonic stays the only one.
TEST_F(OutputPagesTest, AnAmpersandOfAFolderOrNameIsShownAsItIsInTheCaptions) {
    output->SetAttribute("OutName", "1,.\\R&D\\a&b");
    output->SetAttribute("OutList", "1,.\\R&D");
    OutputPage();
    EXPECT_EQ(site.controls.Text(COutputPage::kExecutable), "创建可执行文件(&X):.\\R&&D\\a&&b.elf");
    EXPECT_EQ(site.controls.Text(COutputPage::kLibrary), "创建库文件(&L):.\\R&&D\\a&&b.a");
    ListPage();
    EXPECT_EQ(site.controls.Text(CListPage::kAssembler), "汇编列表(&S):.\\R&&D\\*.lst");
    EXPECT_EQ(site.controls.Text(CListPage::kCompiler), "&C 编译列表:.\\R&&D\\*.lst");
    EXPECT_EQ(site.controls.Text(CListPage::kMap), "连接列表(&i):.\\R&&D\\a&&b.map");
    // The edits show the stored text itself.
    EXPECT_EQ(site.controls.Text(CListPage::kFolder), ".\\R&D");
}

TEST_F(OutputPagesTest, TheListingDefaults) {
    CListPage& page = ListPage();
    page.RestoreDefaults();
    // Nothing leaves the page between RestoreDefaults and these checks, so the listing defaults
    // are already in the attributes at this point.
    EXPECT_EQ(Stored(output, "OutList"), "1,.\\DebugRel");
    EXPECT_EQ(Stored(assembler, "List"), "1");
    EXPECT_EQ(Stored(c, "List"), "0");
    EXPECT_EQ(Stored(linker, "List"), "1,1");
    EXPECT_EQ(site.controls.Check(CListPage::kMap), kChecked);
    EXPECT_TRUE(site.controls.IsEnabled(CListPage::kCrossReference));
    EXPECT_EQ(site.controls.Text(CListPage::kFolder), ".\\DebugRel");
}

}  // namespace
