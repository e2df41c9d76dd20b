// The linker page in the project's sheet over fake controls: the addresses and their defaults,
// the linker script, the libraries, the preview after every change, and what an apply marks.
#include <algorithm>

#include <gmock/gmock.h>

#include "settings/linker_page.h"
#include "settings/path_list_dialog.h"
#include "settings/settings_session.h"
#include "support/plugin_fixture.h"
#include "support/scripted_dialog.h"
#include "support/scripted_sheet.h"
#include "toolchain/linker_options.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using Page = CLinkerPage;

// The host's services, with the requests to open a file in the editor recorded.
class RecordingHost final : public HostServices {
public:
    // The wrapped host is held by reference and not owned, so it must outlive this object.
    explicit RecordingHost(HostServices& host) : host_(host) {}
    void UpdateElement(ProjectElement* element, ProjectElement* copy) override {
        host_.UpdateElement(element, copy);
    }
    ProjectElement* GetChildElement(ProjectElement* parent, const char* name) override {
        return host_.GetChildElement(parent, name);
    }
    void RemoveChildElement(ProjectElement* parent, ProjectElement* child) override {
        host_.RemoveChildElement(parent, child);
    }
    bool RunCommand(const std::string& line, const char* folder, char* buffer, int size,
                    int& exitCode) override {
        return host_.RunCommand(line, folder, buffer, size, exitCode);
    }
    void OutputText(const std::string& text) override { host_.OutputText(text); }
    void BeginOutput() override { host_.BeginOutput(); }
    void DeviceSelected(const DeviceRecord* device) override { host_.DeviceSelected(device); }
    void ShowMessage(const std::string& text) override { host_.ShowMessage(text); }
    // The one call that is not forwarded: the path is only recorded, in the order of the requests,
    // so a test can compare the whole list and no editor is asked for.
    void OpenInEditor(const std::string& path) override { opened.push_back(path); }

    std::vector<std::string> opened;

private:
    HostServices& host_;
};

class LinkerPageTest : public PluginTest {
protected:
    // The base fixture comes first because the project and its table are used right after it. The
    // memory regions are set before a sheet is shown, since the page takes missing addresses from
    // them: the second field of IROM, 0x00010000, becomes the text address, and that of IRAM,
    // 0x20000000, the data address.
    void SetUp() override {
        PluginTest::SetUp();
        debug = NewConfiguration("Debug");
        debug->SetAttribute("IROM", "1,0x00010000,0x00008000,1#0,-1,0,0");
        debug->SetAttribute("IRAM", "1,0x20000000,0x00002000,1#0,-1,0,0");
        table->OpenProject(host.root, "Debug");
    }

    // Shows the project's sheet with the linker page active while script plays.
    int Show(std::function<void(ScriptedSheet&)> script) {
        ScriptedSheet sheet([&](ScriptedSheet& s) {
            const auto& texts = s.Sheet().TabTexts();
            auto tab = std::find(texts.begin(), texts.end(), "连接");
            ASSERT_NE(tab, texts.end());
            s.SwitchTo(static_cast<int>(tab - texts.begin()));
            script(s);
        });
        sheet.dialogs = dialogs;
        SettingsContext context{config(), recorder, TheApp().disk};
        return ShowSettingsSheet(context, host.root, sheet);
    }
    static FakeControls& Shown(ScriptedSheet& sheet) { return sheet.ControlsOf(sheet.Active()); }
    // What shows the dialogs that the pages open.
    ModalDialogRunner dialogs;
    // What the link would give the linker for the sheet's copies.
    static Page& LinkerPage(ScriptedSheet& sheet) {
        return dynamic_cast<Page&>(sheet.ActivePage());
    }
    static std::string Expected(ScriptedSheet& sheet) {
        const Page& page = LinkerPage(sheet);
        return BuildLinkerOptions(TheApp().config, page.Configuration(), page.LinkerSection(),
                                  page.OutputSection());
    }
    static ProjectElement* Linker(ScriptedSheet& sheet) {
        return LinkerPage(sheet).LinkerSection();
    }
    ProjectElement* StoredLinker() { return debug->FindChild("VEXA_Linker"); }

    ProjectElement* debug;
    // Initialised when the fixture is constructed, so before SetUp runs. Its list is not cleared
    // between two sheets of one test.
    RecordingHost recorder{TheApp().host};
};

TEST_F(LinkerPageTest, MissingTextAndDataAddressesComeFromTheFirstInternalRegions) {
    ASSERT_EQ(StoredLinker()->GetAttribute("Rom"), nullptr);
    Show([&](ScriptedSheet& sheet) {
        FakeControls& shown = Shown(sheet);
        EXPECT_EQ(shown.Text(Page::kTextAddress), "0x00010000");
        EXPECT_EQ(shown.Text(Page::kDataAddress), "0x20000000");
        EXPECT_STREQ(Linker(sheet)->GetAttribute("Rom"), "0x00010000");
        EXPECT_STREQ(Linker(sheet)->GetAttribute("Ram"), "0x20000000");
        EXPECT_THAT(shown.Text(Page::kPreview),
                    StartsWith(" -Ttext 0x00010000 -Tdata 0x20000000  -EB"));
        sheet.Click(Page::kLibraryChecks[0]);  // a change, so that OK writes the copies
        sheet.Ok();
    });
    EXPECT_STREQ(StoredLinker()->GetAttribute("Rom"), "0x00010000");
    EXPECT_STREQ(StoredLinker()->GetAttribute("Ram"), "0x20000000");
}

TEST_F(LinkerPageTest, AMissingBssAddressStaysMissingAndAnEmptiedOneIsRemoved) {
    // Any change of the page leaves a missing "bss" missing: the edit shows nothing, and the
    // linker gets no -Tbss, so .bss follows .data as its default script places it.
    Show([&](ScriptedSheet& sheet) {
        FakeControls& shown = Shown(sheet);
        EXPECT_EQ(shown.Text(Page::kBssAddress), "");
        EXPECT_EQ(Linker(sheet)->GetAttribute("bss"), nullptr);
        sheet.Click(Page::kLibraryChecks[0]);
        sheet.LeaveField(Page::kBssAddress);  // passing through it types nothing
        sheet.Enter(Page::kDataAddress, "0x20001000");
        EXPECT_EQ(Linker(sheet)->GetAttribute("bss"), nullptr);
        EXPECT_THAT(shown.Text(Page::kPreview), Not(HasSubstr("-Tbss")));
        sheet.Ok();
    });
    EXPECT_EQ(StoredLinker()->GetAttribute("bss"), nullptr);
    EXPECT_STREQ(StoredLinker()->GetAttribute("Ram"), "0x20001000");
    EXPECT_THAT(
        BuildLinkerOptions(TheApp().config, debug, StoredLinker(), debug->FindChild("VEXA_Output")),
        AllOf(HasSubstr(" -Tdata 0x20001000 "), Not(HasSubstr("-Tbss"))));

    // A typed address is stored; emptying the edit removes it again.
    Show([&](ScriptedSheet& sheet) {
        sheet.Enter(Page::kBssAddress, "0x20004000");
        EXPECT_THAT(Shown(sheet).Text(Page::kPreview), HasSubstr(" -Tbss 0x20004000"));
        sheet.Ok();
    });
    EXPECT_STREQ(StoredLinker()->GetAttribute("bss"), "0x20004000");
    Show([&](ScriptedSheet& sheet) {
        EXPECT_EQ(Shown(sheet).Text(Page::kBssAddress), "0x20004000");
        sheet.Type(Page::kBssAddress, "");
        sheet.Ok();  // OK checks and stores the field being typed into
    });
    EXPECT_EQ(StoredLinker()->GetAttribute("bss"), nullptr);
    EXPECT_THAT(
        BuildLinkerOptions(TheApp().config, debug, StoredLinker(), debug->FindChild("VEXA_Output")),
        Not(HasSubstr("-Tbss")));
}

TEST_F(LinkerPageTest, StoredAddressesAreShownAsTheyAre) {
    StoredLinker()->SetAttribute("Rom", "0x100");
    StoredLinker()->SetAttribute("Ram", "0x00200000");
    StoredLinker()->SetAttribute("bss", "0x300");
    Show([&](ScriptedSheet& sheet) {
        EXPECT_EQ(Shown(sheet).Text(Page::kTextAddress), "0x00000100");
        EXPECT_EQ(Shown(sheet).Text(Page::kDataAddress), "0x00200000");
        EXPECT_EQ(Shown(sheet).Text(Page::kBssAddress), "0x00000300");
        sheet.Cancel();
    });
}

constexpr const char* kAddressForms =
    "\r\n请输入十进制数(如8192)或以0x开头的十六进制数(如0x10000000)，不超过32位"
    "(最大0xFFFFFFFF)。\r\n原来的值保持不变。";

TEST_F(LinkerPageTest, AnAddressIsCheckedWhenItsFieldIsLeftAndARefusedOneKeepsTheStoredValue) {
    struct Case {
        int id;
        const char* key;
        const char* typed;
        const char* stored;   // after leaving the field
        const char* message;  // null: accepted
    };
    const Case cases[] = {
        {Page::kTextAddress, "Rom", "0x12345", "0x00012345", nullptr},
        {Page::kTextAddress, "Rom", "4096", "0x00001000", nullptr},
        {Page::kTextAddress, "Rom", "0X1f", "0x0000001f", nullptr},
        {Page::kTextAddress, "Rom", "4294967295", "0xffffffff", nullptr},
        {Page::kTextAddress, "Rom", "", "0x00010000", "TEXT地址输入错误：\"\""},
        {Page::kTextAddress, "Rom", "0x", "0x00010000", "TEXT地址输入错误：\"0x\""},
        {Page::kTextAddress, "Rom", "12k", "0x00010000", "TEXT地址输入错误：\"12k\""},
        {Page::kTextAddress, "Rom", "-1", "0x00010000", "TEXT地址输入错误：\"-1\""},
        {Page::kTextAddress, "Rom", "0x100000000", "0x00010000",
         "TEXT地址输入错误：\"0x100000000\""},
        {Page::kDataAddress, "Ram", "99999999999", "0x20000000",
         "DATA地址输入错误：\"99999999999\""},
        {Page::kDataAddress, "Ram", "4294967296", "0x20000000", "DATA地址输入错误：\"4294967296\""},
        {Page::kBssAddress, "bss", " 0x10", nullptr, "BSS地址输入错误：\" 0x10\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        Show([&](ScriptedSheet& sheet) {
            FakeControls& shown = Shown(sheet);
            const std::string before = shown.Text(Page::kPreview);
            sheet.Type(c.id, c.typed);
            // Nothing is stored, and nothing said, while the user types.
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(shown.Text(Page::kPreview), before);
            sheet.LeaveField(c.id);
            const char* stored = Linker(sheet)->GetAttribute(c.key);
            EXPECT_EQ(stored != nullptr ? std::string(stored) : "(none)",
                      c.stored != nullptr ? std::string(c.stored) : "(none)");
            EXPECT_EQ(shown.Text(Page::kPreview), Expected(sheet));
            if (c.message != nullptr) {
                EXPECT_THAT(messages, ElementsAre(std::string(c.message) + kAddressForms));
                // The field has the focus back, its text selected, and still shows the text.
                EXPECT_TRUE(shown.AllSelected(c.id));
                EXPECT_EQ(shown.Text(c.id), c.typed);
            } else {
                EXPECT_THAT(messages, ElementsAre());
                EXPECT_EQ(shown.Focused(), 0);
            }
            sheet.Cancel();
        });
    }
}

TEST_F(LinkerPageTest, ApplyAndOkRefuseAnAddressThatIsNoNumberAndTheSheetStaysOpen) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Apply");
        messages.clear();
        StoredLinker()->SetAttribute("Ram", "0x20000000");
        int refusedAt = -1;
        const int result = Show([&](ScriptedSheet& sheet) {
            sheet.Type(Page::kDataAddress, "99999999999");  // the focus is still in the field
            if (ok) {
                sheet.Ok();
            } else {
                sheet.Apply();
            }
            refusedAt = sheet.Active();
            EXPECT_TRUE(Shown(sheet).AllSelected(Page::kDataAddress));
            EXPECT_STREQ(Linker(sheet)->GetAttribute("Ram"), "0x20000000");
            // Another page cannot be shown either.
            sheet.SwitchTo(0);
            EXPECT_EQ(sheet.Active(), refusedAt);
            // Corrected, the value is stored with OK.
            sheet.Type(Page::kDataAddress, "0x20000100");
            sheet.Ok();
        });
        EXPECT_EQ(result, 1);
        EXPECT_THAT(messages,
                    ElementsAre(std::string("DATA地址输入错误：\"99999999999\"") + kAddressForms,
                                std::string("DATA地址输入错误：\"99999999999\"") + kAddressForms));
        EXPECT_STREQ(StoredLinker()->GetAttribute("Ram"), "0x20000100");
    }
}

TEST_F(LinkerPageTest, TheEntryIsASymbolOfTheCharactersTheAssemblerAllows) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {"_start", true}, {"Reset_Handler", true}, {"main.1", true},    {"$entry", true},
        {"", true},       {"main 入口", false},    {"main入口", false}, {"1main", false},
        {"a-b", false},   {"main\"", false},       {"-e", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        StoredLinker()->SetAttribute("Seg", "start");
        Show([&](ScriptedSheet& sheet) {
            sheet.Enter(Page::kEntry, c.typed);
            EXPECT_STREQ(Linker(sheet)->GetAttribute("Seg"), c.accepted ? c.typed : "start");
            EXPECT_EQ(Shown(sheet).AllSelected(Page::kEntry), !c.accepted);
            sheet.Ok();
            if (!c.accepted) {
                sheet.Type(Page::kEntry, "start");
                sheet.Ok();
            }
        });
        if (c.accepted) {
            EXPECT_THAT(messages, ElementsAre());
            EXPECT_STREQ(StoredLinker()->GetAttribute("Seg"), c.typed);
        } else {
            EXPECT_THAT(messages,
                        ElementsAre(std::string("镜像入口符号输入错误：\"") + c.typed +
                                        "\"\r\n符号只能由英文字母、数字、下划线(_)、点(.)和$组成，"
                                        "且不能以数字开头。\r\n原来的值保持不变。",
                                    ::testing::_));
            EXPECT_STREQ(StoredLinker()->GetAttribute("Seg"), "start");
        }
    }
}

TEST_F(LinkerPageTest, AScriptPathWithAnAngleBracketIsRefused) {
    StoredLinker()->SetAttribute("Sct", ".\\app.ld");
    Show([&](ScriptedSheet& sheet) {
        sheet.Enter(Page::kScript, ".\\a>b.ld");
        EXPECT_STREQ(Linker(sheet)->GetAttribute("Sct"), ".\\app.ld");
        EXPECT_TRUE(Shown(sheet).AllSelected(Page::kScript));
        sheet.Type(Page::kScript, ".\\ab.ld");
        EXPECT_STREQ(Linker(sheet)->GetAttribute("Sct"), ".\\ab.ld");
        sheet.Ok();
    });
    EXPECT_THAT(messages, ElementsAre("连接脚本文件含有路径中不能使用的字符：\">\"\r\n"
                                      "原来的值保持不变。"));
    EXPECT_STREQ(StoredLinker()->GetAttribute("Sct"), ".\\ab.ld");
}

TEST_F(LinkerPageTest, ALinkerScriptDisablesTheAddresses) {
    Show([&](ScriptedSheet& sheet) {
        FakeControls& shown = Shown(sheet);
        sheet.Type(Page::kScript, ".\\app.ld");
        EXPECT_STREQ(Linker(sheet)->GetAttribute("Sct"), ".\\app.ld");
        // UseDef goes to 0 along with the script, and the preview then begins with -T and the
        // quoted script where -Ttext and -Tdata stood before.
        EXPECT_STREQ(Linker(sheet)->GetAttribute("UseDef"), "0");
        for (int id : {Page::kTextAddress, Page::kDataAddress, Page::kBssAddress}) {
            EXPECT_FALSE(shown.IsEnabled(id)) << id;
        }
        EXPECT_THAT(shown.Text(Page::kPreview), StartsWith("-T \".\\app.ld\" -EB"));
        EXPECT_EQ(shown.Text(Page::kPreview), Expected(sheet));

        // Cleared, the script gives the addresses back as the section holds them.
        Linker(sheet)->SetAttribute("Rom", "0x4000");
        sheet.Type(Page::kScript, "");
        for (int id : {Page::kTextAddress, Page::kDataAddress, Page::kBssAddress}) {
            EXPECT_TRUE(shown.IsEnabled(id)) << id;
        }
        EXPECT_EQ(shown.Text(Page::kTextAddress), "0x00004000");
        EXPECT_STREQ(Linker(sheet)->GetAttribute("Rom"), "0x00004000");
        EXPECT_EQ(shown.Text(Page::kPreview), Expected(sheet));
        sheet.Cancel();
    });
    // A script stored in the section disables them when the page loads.
    StoredLinker()->SetAttribute("Sct", ".\\app.ld");
    // The sheet above was cancelled, so the script seen here comes only from the attribute just
    // set on the stored section.
    Show([&](ScriptedSheet& sheet) {
        EXPECT_FALSE(Shown(sheet).IsEnabled(Page::kTextAddress));
        // Clearing the script through the defaults must enable the fields just as clearing it by
        // hand does.
        sheet.DefaultValues();  // clears the script
        EXPECT_TRUE(Shown(sheet).IsEnabled(Page::kTextAddress));
        sheet.Cancel();
    });
}

TEST_F(LinkerPageTest, BrowsingForTheScriptStoresItRelativeToTheProject) {
    std::vector<platform::DialogRequest> requests;
    // The file lies below the project folder, so that folder is replaced by a dot: the result is
    // .\ld\flash.ld. The hook captures this variable by reference, which lets the second half of
    // the test change the reply without a new hook.
    std::optional<std::string> answer = host.folder + "\\ld\\flash.ld";
    platform::SetDialogHook([&](const platform::DialogRequest& request) {
        requests.push_back(request);
        platform::DialogAnswer reply;
        reply.path = answer;
        return reply;
    });
    Show([&](ScriptedSheet& sheet) {
        sheet.Click(Page::kBrowseScript);
        EXPECT_EQ(Shown(sheet).Text(Page::kScript), ".\\ld\\flash.ld");
        EXPECT_STREQ(Linker(sheet)->GetAttribute("Sct"), ".\\ld\\flash.ld");
        EXPECT_FALSE(Shown(sheet).IsEnabled(Page::kDataAddress));
        EXPECT_TRUE(sheet.ApplyEnabled());
        sheet.Cancel();
    });
    // One click makes one request. This is an ASSERT because the lines below index the first
    // element.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, platform::DialogRequest::Kind::OpenFile);
    EXPECT_EQ(requests[0].filter, "All Files (*.*)|*.*||");
    EXPECT_TRUE(requests[0].hideReadOnly);
    EXPECT_EQ(requests[0].initialPath, host.folder);

    // With no path in the reply the user has cancelled the dialog: the script stays empty, the
    // addresses stay enabled and Apply stays off, since nothing changed.
    answer.reset();
    Show([&](ScriptedSheet& sheet) {
        sheet.Click(Page::kBrowseScript);
        EXPECT_EQ(Shown(sheet).Text(Page::kScript), "");
        EXPECT_TRUE(Shown(sheet).IsEnabled(Page::kDataAddress));
        EXPECT_FALSE(sheet.ApplyEnabled());
        sheet.Cancel();
    });
}

TEST_F(LinkerPageTest, TheEditButtonOpensTheScriptInTheHostsEditor) {
    // The section holds a relative path, but the editor is given the full one: .\ld\flash.ld
    // becomes the project folder followed by \ld\flash.ld.
    StoredLinker()->SetAttribute("Sct", ".\\ld\\flash.ld");
    Show([&](ScriptedSheet& sheet) {
        sheet.Click(Page::kEditScript);
        // Opening the script is no change to the settings, so Apply must not light up.
        EXPECT_FALSE(sheet.ApplyEnabled());
        sheet.Type(Page::kScript, "");
        sheet.Click(Page::kEditScript);  // nothing to open
        sheet.Cancel();
    });
    // Two clicks but one entry: with the script cleared, the second click asks the host for
    // nothing.
    EXPECT_THAT(recorder.opened, ElementsAre(host.folder + "\\ld\\flash.ld"));
}

TEST_F(LinkerPageTest, EveryChangeShowsInThePreviewAtOnce) {
    struct Case {
        const char* name;
        std::function<void(ScriptedSheet&)> change;
        const char* key;
        const char* stored;
        const char* shows;
        bool changesOptions = true;
    };
    const Case cases[] = {
        {"C library", [](ScriptedSheet& s) { s.Check(Page::kLibraryChecks[0], kChecked); },
         "Lib_cm", "1,0,0,0,0,0", " -lc -lgcc"},
        {"maths library", [](ScriptedSheet& s) { s.Check(Page::kLibraryChecks[1], kChecked); },
         "Lib_cm", "0,1,0,0,0,0", " -lm -lgcc"},
        {"libsim", [](ScriptedSheet& s) { s.Check(Page::kLibraryChecks[5], kChecked); }, "Lib_cm",
         "0,0,0,0,0,1", " -lsim -lgcc"},
        {"entry", [](ScriptedSheet& s) { s.Enter(Page::kEntry, "reset"); }, "Seg", "reset",
         " -EB -e reset"},
        {"options before", [](ScriptedSheet& s) { s.Type(Page::kMisc, "--gc-sections"); }, "Misc",
         "--gc-sections", " -EB --gc-sections"},
        {"options after", [](ScriptedSheet& s) { s.Type(Page::kMiscEnd, "-lfoo"); }, "Misc_end",
         "-lfoo", " (*.obj) -lfoo"},
        {"data address", [](ScriptedSheet& s) { s.Enter(Page::kDataAddress, "0x20001000"); }, "Ram",
         "0x20001000", " -Tdata 0x20001000 "},
        {"bss address", [](ScriptedSheet& s) { s.Enter(Page::kBssAddress, "0x20002000"); }, "bss",
         "0x20002000", " -Tbss 0x20002000"},
        {"external RAM", [](ScriptedSheet& s) { s.Check(Page::kUseExternalRam, kChecked); }, "Code",
         "1,0", " -EB", false},  // only with the default script
        {"its use", [](ScriptedSheet& s) { s.Select(Page::kExternalRamUse, 2); }, "Code", "0,2",
         " -EB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show([&](ScriptedSheet& sheet) {
            const std::string before = Shown(sheet).Text(Page::kPreview);
            c.change(sheet);
            EXPECT_STREQ(Linker(sheet)->GetAttribute(c.key), c.stored);
            EXPECT_EQ(Shown(sheet).Text(Page::kPreview) != before, c.changesOptions);
            EXPECT_EQ(Shown(sheet).Text(Page::kPreview), Expected(sheet));
            EXPECT_THAT(Shown(sheet).Text(Page::kPreview), HasSubstr(c.shows));
            EXPECT_TRUE(sheet.ApplyEnabled());
            sheet.Cancel();
        });
    }
}

TEST_F(LinkerPageTest, TheHiddenControlsStillCarryTheirValues) {
    // The stored pair 1,2 means box checked and third entry selected.
    StoredLinker()->SetAttribute("Code", "1,2");
    Show([&](ScriptedSheet& sheet) {
        EXPECT_EQ(Shown(sheet).Check(Page::kUseExternalRam), kChecked);
        EXPECT_EQ(Shown(sheet).SelectedText(Page::kExternalRamUse), "堆(malloc())空间");
        EXPECT_TRUE(Shown(sheet).IsEnabled(Page::kExternalRamUse));
        // Unchecking changes only the first number. The list is disabled but keeps its choice, so
        // 1,2 becomes 0,2 and not 0,0.
        sheet.Check(Page::kUseExternalRam, kUnchecked);
        EXPECT_STREQ(Linker(sheet)->GetAttribute("Code"), "0,2");
        EXPECT_FALSE(Shown(sheet).IsEnabled(Page::kExternalRamUse));
        sheet.Cancel();
    });
}

TEST_F(LinkerPageTest, TheLibraryEditorsWriteTheirLists) {
    std::vector<std::string> titles;
    std::vector<CPathListBox::Browse> modes;
    ScriptedDialogs editors({
        [&](ScriptedDialogs::Dialog& shown) {
            auto& editor = static_cast<CPathListDlg&>(shown.logic);
            titles.push_back(editor.Title());
            modes.push_back(editor.List().BrowseMode());
            editor.List().OnBarCommand(CListBoxEx::kNew);
            editor.List().SetEditorText(".\\lib\\missing.a");  // need not exist
            editor.List().OnNotification({InPlaceNotification::kKey, CListBoxEx::kKeyReturn});
            shown.Click(platform::kIdCancel);
        },
        [&](ScriptedDialogs::Dialog& shown) {
            auto& editor = static_cast<CPathListDlg&>(shown.logic);
            titles.push_back(editor.Title());
            modes.push_back(editor.List().BrowseMode());
            editor.List().OnBarCommand(CListBoxEx::kNew);
            editor.List().SetEditorText("C:\\vexa\\lib");
            shown.Click(platform::kIdCancel);  // the close box, the edit still open
        },
    });
    dialogs = editors.Runner();
    Show([&](ScriptedSheet& sheet) {
        sheet.Click(Page::kEditLibraryFiles);
        EXPECT_EQ(Shown(sheet).Text(Page::kLibraryFiles), ".\\lib\\missing.a|");
        sheet.Click(Page::kEditLibraryFolders);
        EXPECT_EQ(Shown(sheet).Text(Page::kLibraryFolders), "C:\\vexa\\lib|");
        const std::string preview = Shown(sheet).Text(Page::kPreview);
        EXPECT_THAT(preview, HasSubstr(" (*.obj) \".\\lib\\missing.a\" -L \""));
        EXPECT_THAT(preview, HasSubstr(" -L \"C:\\vexa\\lib\" -lgcc"));
        EXPECT_EQ(preview, Expected(sheet));
        sheet.Ok();
    });
    EXPECT_THAT(titles, ElementsAre("Select Lib File", "Select Lib Path"));
    EXPECT_THAT(modes, ElementsAre(CPathListBox::Browse::Files, CPathListBox::Browse::Folders));
    EXPECT_STREQ(StoredLinker()->GetAttribute("Lib"), ".\\lib\\missing.a|");
    EXPECT_STREQ(StoredLinker()->GetAttribute("Libpath"), "C:\\vexa\\lib|");
}

TEST_F(LinkerPageTest, AnAppliedChangeMarksTheLinkAndNeedsARebuild) {
    // Apply has already written the change, so the Cancel after it does not undo it and the result
    // is still 1.
    EXPECT_EQ(Show([&](ScriptedSheet& sheet) {
                  sheet.Check(Page::kLibraryChecks[1], kChecked);
                  sheet.Apply();
                  sheet.Cancel();
              }),
              1);
    EXPECT_STREQ(debug->GetAttribute("linkModify"), "1");
    EXPECT_STREQ(StoredLinker()->GetAttribute("Lib_cm"), "0,1,0,0,0,0");

    // The mark is reset by hand so that the second sheet can show it untouched: OK without a
    // change returns 0 and marks nothing.
    debug->SetAttribute("linkModify", "0");
    EXPECT_EQ(Show([&](ScriptedSheet& sheet) { sheet.Ok(); }), 0);
    EXPECT_STREQ(debug->GetAttribute("linkModify"), "0");
}

TEST_F(LinkerPageTest, DefaultValuesKeepTheFoldersTheEntryAndTheAddresses) {
    ProjectElement* stored = StoredLinker();
    // The attributes get values that differ from what the defaults write, so one that is cleared
    // can be told from one that is kept.
    const std::pair<const char*, const char*> before[] = {
        {"UseDef", "1"},        {"Sct", ".\\x.ld"},    {"Lib", "a.a|"},
        {"Code", "1,1"},        {"Misc", "-x"},        {"Lib_cm", "1,1,1,1,1,1"},
        {"Libpath", ".\\lib|"}, {"Seg", "start"},      {"Misc_end", "-y"},
        {"Rom", "0x00000400"},  {"Ram", "0x00000800"}, {"bss", "0x00000c00"},
    };
    for (const auto& [key, value] : before) {
        stored->SetAttribute(key, value);
    }
    Show([&](ScriptedSheet& sheet) {
        sheet.DefaultValues();
        const std::pair<const char*, const char*> after[] = {
            {"UseDef", "0"},
            {"Sct", ""},
            {"Lib", ""},
            // The hidden list's choice is written again with the unchecked box.
            {"Code", "0,1"},
            {"Misc", ""},
            {"Lib_cm", "0,0,0,0,0,0"},
            {"Libpath", ".\\lib|"},
            {"Seg", "start"},
            {"Misc_end", "-y"},
            {"Rom", "0x00000400"},
            {"Ram", "0x00000800"},
            {"bss", "0x00000c00"},
        };
        for (const auto& [key, value] : after) {
            // This reads the sheet's copy. The sheet is cancelled below, so the defaults never
            // reach the stored section.
            EXPECT_STREQ(Linker(sheet)->GetAttribute(key), value) << key;
        }
        // The controls and the preview must follow the section; otherwise the page would show old
        // values that are no longer in the copy.
        EXPECT_EQ(Shown(sheet).Text(Page::kMisc), "");
        EXPECT_EQ(Shown(sheet).Check(Page::kLibraryChecks[0]), kUnchecked);
        EXPECT_EQ(Shown(sheet).Text(Page::kPreview), Expected(sheet));
        EXPECT_TRUE(sheet.ApplyEnabled());
        sheet.Cancel();
    });
}

}  // namespace
