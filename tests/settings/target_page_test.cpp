// The target page: the device's clock and zoro type, the ten memory regions and their rules, the
// external Makefile, and which modified flags an apply sets.
#include <gmock/gmock.h>

#include "config/device_values.h"
#include "config/memory_regions.h"
#include "config/region_operations.h"
#include "settings/target_page.h"
#include "support/fake_page_site.h"
#include "support/plugin_fixture.h"

namespace {

constexpr const char* kAddressForms =
    "\r\n请输入十进制数(如8192)或以0x开头的十六进制数(如0x10000000)，不超过32位"
    "(最大0xFFFFFFFF)。\r\n原来的值保持不变。";

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Page = CTargetPage;

// The null pointer ends the list. The tests of the defaults take their expected clock, core and
// memory ranges from the CPU text. Its ranges include their last address.
const char* const kDeviceProperties[] = {
    "FLASH=32K", "CPU=CLOCK(12000000) CPUTYPE(Z3) IROM(0x0-0x7FFF) IRAM(0x20000000-0x20000FFF)",
    nullptr};
const DeviceRecord kDevice = {"Vexa", "VX300", 2, kDeviceProperties, 3, nullptr, "Vexa GCC"};

// The element without the attribute (elements have no call of their own for it).
void RemoveAttribute(ProjectElement* element, const char* key) {
    // The names and values are copied into strings first, because clearing the element drops the
    // attributes they are read from. The rest is then set again in the old order.
    std::vector<std::pair<std::string, std::string>> kept;
    for (const ElementAttribute* a = element->FirstAttribute(); !element->IsEnd(a); a = a->next) {
        if (!a->name.Equals(key)) {
            kept.emplace_back(a->name.c_str(), a->value.c_str());
        }
    }
    element->ClearAttributes();
    for (const auto& [name, value] : kept) {
        element->SetAttribute(name.c_str(), value.c_str());
    }
}

// A stored configuration in the forms the project file holds.
constexpr const char* kXrom =
    "1,0x00100000,0x00010000,0#0,0x00000000,0x00000000,0#"
    "0,0x00200000,0x00001000,0";
// Regions are separated by "#", and each holds enabled, start, length and flag. For a ROM region
// the flag marks the startup area, here the first IROM region; for a RAM region it marks memory
// that is not initialised, as in the second IRAM region below.
constexpr const char* kIrom = "1,0x00000000,0x00008000,1#0,0x00000000,0x00000000,0";
constexpr const char* kXram =
    "0,0x00000000,0x00000000,0#0,0x00000000,0x00000000,0#"
    "0,0x00000000,0x00000000,0";
constexpr const char* kIram = "1,0x20000000,0x00001000,0#1,0x20001000,0x00000800,1";

class TargetPageTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        context.session.bSettingsChanged = 0;
        deviceBefore = config().device;
        config().device = CopyDevice(kDevice);
        configuration = ProjectElement::Create("Debug");
        configuration->SetAttribute("CLK", "40.000000");
        configuration->SetAttribute("DEV_NAME", "Z3");
        configuration->SetAttribute("Big_endian", "0");
        configuration->SetAttribute("XROM", kXrom);
        configuration->SetAttribute("IROM", kIrom);
        configuration->SetAttribute("XRAM", kXram);
        configuration->SetAttribute("IRAM", kIram);
        configuration->SetAttribute("EXTMK", "0");
        configuration->SetAttribute("mk", "");
        page = std::make_unique<Page>(context, configuration, nullptr);
        page->AttachPage(&site);
        page->OnInitDialog();
    }
    void TearDown() override {
        page.reset();
        ProjectElement::Delete(configuration);
        context.session.bSettingsChanged = 0;
        config().device = deviceBefore;  // the model outlives the test
        PluginTest::TearDown();
    }

    std::string Stored(const char* key) const {
        const char* value = configuration->GetAttribute(key);
        // An absent attribute reads as "(none)", which keeps it apart from one that is present but
        // empty.
        return value != nullptr ? value : "(none)";
    }
    // Types into an edit as the user does.
    void Type(int id, const std::string& text) {
        // The control is changed before the page is told, because the command carries only the id
        // and the event and the page has to read the new text from the control.
        site.controls.SetText(id, text);
        page->OnCommand(id, ControlEvent::TextChanged);
    }
    void Click(int id, int state) {
        site.controls.SetCheck(id, state);
        page->OnCommand(id, ControlEvent::Clicked);
    }
    void Choose(int id, int index) {
        site.controls.SetSelection(id, index);
        page->OnCommand(id, ControlEvent::SelectionChanged);
    }
    // The ROM regions come first in kRegions: 0 to 2 are XROM1 to XROM3, 3 and 4 are IROM1 and
    // IROM2. After them, 5 to 7 are XRAM and 8 and 9 are IRAM. The loop clears the other startup
    // marks by hand, so that exactly one is checked when the page handles the click.
    void ChooseStartup(std::size_t region) {
        for (std::size_t i = 0; i < Page::kRomRegions; ++i) {
            site.controls.SetCheck(Page::kRegions[i].flag, i == region ? kChecked : kUnchecked);
        }
        page->OnCommand(Page::kRegions[region].flag, ControlEvent::Clicked);
    }

    SettingsContext context{config(), TheApp().host, TheApp().disk};
    DeviceCopy deviceBefore;
    ProjectElement* configuration = nullptr;
    FakePageSite site;
    std::unique_ptr<Page> page;
};

TEST_F(TargetPageTest, LeavingAfterAChangeGivesTheStoredTextsBackByteForByte) {
    // Records written by hand in other forms stay as they are while the user leaves them alone.
    configuration->SetAttribute("XRAM", "0,0,0,0#0,0,0,0#0,0,0,0");
    configuration->SetAttribute("EXTMK", "1");
    configuration->SetAttribute("mk", ".\\make\\Makefile");
    const std::vector<std::string> keys = {"CLK",  "DEV_NAME", "Big_endian", "XROM", "IROM",
                                           "XRAM", "IRAM",     "EXTMK",      "mk"};
    std::vector<std::string> before;
    for (const std::string& key : keys) {
        before.push_back(Stored(key.c_str()));
    }
    page->OnSetActive();
    EXPECT_EQ(site.controls.Text(Page::kClock), "40.000000");
    EXPECT_EQ(site.controls.Text(Page::kDeviceLabel), "器件名称：VX300");
    EXPECT_EQ(site.controls.Text(Page::kRegions[0].start), "0x00100000");
    EXPECT_EQ(site.controls.Check(Page::kRegions[3].flag), kChecked);  // IROM1 starts the program
    EXPECT_EQ(site.controls.Check(Page::kRegions[9].flag), kChecked);  // IRAM2 not initialised
    // A disabled region whose numbers are all zero is shown with empty fields, not as 0x00000000.
    EXPECT_EQ(site.controls.Text(Page::kRegions[5].start), "");
    Type(Page::kClock, "40.000000");  // a change that changes nothing
    page->OnKillActive();
    // The texts are compared, not the parsed regions. "0,0,0,0" and the padded form mean the same
    // values, so only this comparison shows that a record was not rewritten in another form.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(Stored(keys[i].c_str()), before[i]) << keys[i];
    }
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(TargetPageTest, ADisabledRegionKeepsItsValues) {
    page->OnSetActive();
    EXPECT_EQ(site.controls.Check(Page::kRegions[2].enable), kUnchecked);
    EXPECT_EQ(site.controls.Text(Page::kRegions[2].length), "0x00001000");  // XROM3, disabled
    Type(Page::kRegions[1].start, "0x300000");
    // Without a prefix the region fields are decimal, unlike the cells of the memory list. "4096"
    // is stored as 4096, which is 0x1000, and is shown as 0x00001000 when the page is opened
    // again.
    Type(Page::kRegions[1].length, "4096");
    page->OnKillActive();
    MemoryRegion xrom[3];
    ReadRegionList(Stored("XROM"), xrom, 3);
    // Typing addresses does not enable the region; they are kept while it stays disabled.
    EXPECT_EQ(xrom[1].enabled, 0);
    EXPECT_EQ(xrom[1].start, 0x300000u);
    EXPECT_EQ(xrom[1].length, 4096u);
    EXPECT_EQ(xrom[2].start, 0x200000u);
    page->OnSetActive();
    EXPECT_EQ(site.controls.Text(Page::kRegions[1].length), "0x00001000");
}

// One region's texts against the rules; every other region as stored.
TEST_F(TargetPageTest, EachFaultyRegionIsNamedAndNothingIsWritten) {
    struct Case {
        std::size_t region;
        const char* start;
        const char* length;
        int enabled;
        const char* message;  // null: passes
    };
    const Case cases[] = {
        {6, "0x1000", "", kChecked, "存储区XRAM2缺少块长度"},
        {6, "0x1000", "", kUnchecked, "存储区XRAM2缺少块长度"},
        {0, "", "0x100", kChecked, "存储区XROM1缺少块开始地址"},
        // A text that is no number of 32 bits is refused as its field is left, or the page.
        {8, "0x2000000g", "0x100", kChecked, "存储区IRAM1开始地址输入错误：\"0x2000000g\""},
        {8, " 0x100", "0x100", kChecked, "存储区IRAM1开始地址输入错误：\" 0x100\""},
        {8, "-16", "0x100", kChecked, "存储区IRAM1开始地址输入错误：\"-16\""},
        {8, "99999999999", "0x100", kChecked, "存储区IRAM1开始地址输入错误：\"99999999999\""},
        {4, "0x0", "0x100000000", kChecked, "存储区IROM2长度输入错误：\"0x100000000\""},
        {4, "0x0", "+5", kChecked, "存储区IROM2长度输入错误：\"+5\""},
        {3, "0x0", "0", kChecked, "存储区IROM1的长度不能为0\r\n输入如:0x10000或8192"},
        {3, "0x0", "0x00000000", kUnchecked, "存储区IROM1的长度不能为0\r\n输入如:0x10000或8192"},
        // The region must end within the 4 GiB the addresses reach.
        {7, "0xFFFFF000", "0x1001", kChecked,
         "存储区XRAM3地址长度输入错误\r\n输入如:0x10000或8192"},
        {7, "0xFFFFF000", "0x1000", kChecked, nullptr},
        {7, "0X10", "8192", kChecked, nullptr},
        {1, "", "", kChecked, nullptr},
        {9, "", "", kUnchecked, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MemoryLayout::NameOf(c.region) + " " + c.start + "/" + c.length);
        configuration->SetAttribute("XROM", kXrom);
        configuration->SetAttribute("IROM", kIrom);
        configuration->SetAttribute("XRAM", kXram);
        configuration->SetAttribute("IRAM", kIram);
        messages.clear();
        page->OnSetActive();
        Click(Page::kRegions[c.region].enable, c.enabled);
        Type(Page::kRegions[c.region].start, c.start);
        Type(Page::kRegions[c.region].length, c.length);
        const bool left = page->OnKillActive();
        if (c.message != nullptr) {
            const std::string message = c.message;
            if (message.find("输入错误：") != std::string::npos) {
                // Refused by the check of its kind: the page is not left.
                EXPECT_FALSE(left);
                EXPECT_THAT(messages, ElementsAre(message + kAddressForms));
                const bool start = message.find("开始地址") != std::string::npos;
                EXPECT_TRUE(site.controls.AllSelected(start ? Page::kRegions[c.region].start
                                                            : Page::kRegions[c.region].length));
            } else {
                // Refused by the region rules: the page stays too, its entries as typed.
                EXPECT_FALSE(left);
                EXPECT_THAT(messages, ElementsAre(message));
            }
            EXPECT_EQ(Stored("XROM"), kXrom);
            EXPECT_EQ(Stored("IROM"), kIrom);
            EXPECT_EQ(Stored("XRAM"), kXram);
            EXPECT_EQ(Stored("IRAM"), kIram);
        } else {
            EXPECT_THAT(messages, IsEmpty());
        }
    }
}

// A field in error keeps the page: the entries typed stay in the controls, the first field in
// error is returned to, and once it is mended every entry is stored.
TEST_F(TargetPageTest, AFieldInErrorKeepsThePageWithEveryOtherEntry) {
    page->OnSetActive();
    Type(Page::kClock, "25");
    Type(Page::kRegions[0].start, "0x00300000");
    Type(Page::kRegions[8].start, "0x2000000g");
    Type(Page::kRegions[9].length, "");
    // The start that is no address is refused first, by itself.
    EXPECT_FALSE(page->OnKillActive());
    EXPECT_TRUE(site.controls.AllSelected(Page::kRegions[8].start));
    EXPECT_THAT(messages, ElementsAre(std::string("存储区IRAM1开始地址输入错误：\"0x2000000g\"") +
                                      kAddressForms));
    EXPECT_EQ(site.controls.Text(Page::kClock), "25");
    EXPECT_EQ(site.controls.Text(Page::kRegions[0].start), "0x00300000");
    EXPECT_EQ(site.controls.Text(Page::kRegions[8].start), "0x2000000g");
    EXPECT_EQ(Stored("IRAM"), kIram);

    // Mended, the region rules find the missing length.
    Type(Page::kRegions[8].start, "0x20000000");
    messages.clear();
    EXPECT_FALSE(page->OnKillActive());
    EXPECT_THAT(messages, ElementsAre("存储区IRAM2缺少块长度"));
    EXPECT_EQ(site.controls.Focused(), Page::kRegions[9].length);
    Type(Page::kRegions[9].length, "0x800");
    messages.clear();
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_THAT(messages, IsEmpty());
    EXPECT_EQ(Stored("CLK"), "25.000000");
    EXPECT_EQ(Stored("XROM").substr(0, 13), "1,0x00300000,");
}

TEST_F(TargetPageTest, EveryRegionIsCheckedEvenAfterAFault) {
    page->OnSetActive();
    // XROM2 is stored with start and length zero, so choosing it for startup is a fault in itself.
    ChooseStartup(1);  // XROM2, which has no addresses
    Type(Page::kRegions[5].start, "0x1000");
    // The length of IRAM2 stays at its stored 0x00000800, which leaves a length without a start.
    Type(Page::kRegions[9].start, "");
    page->OnKillActive();
    // The messages follow the order of kRegions, here regions 1, 5 and 9, and not the order of the
    // edits.
    EXPECT_THAT(messages, ElementsAre("存储区XROM2为无效的启动区域", "存储区XRAM1缺少块长度",
                                      "存储区IRAM2缺少块开始地址"));
    EXPECT_EQ(Stored("XROM"), kXrom);
}

TEST_F(TargetPageTest, TheStartupAreaMovesToTheChosenRegion) {
    page->OnSetActive();
    ChooseStartup(0);
    page->OnKillActive();
    MemoryRegion xrom[3], irom[2];
    ReadRegionList(Stored("XROM"), xrom, 3);
    ReadRegionList(Stored("IROM"), irom, 2);
    // The startup mark moves between two attributes, so both lists have to be written: XROM gains
    // the flag and IROM, where it was stored, loses it.
    EXPECT_EQ(xrom[0].flag, 1);
    EXPECT_EQ(irom[0].flag, 0);
}

TEST_F(TargetPageTest, TheClockIsANumberOfMegahertz) {
    struct Case {
        const char* typed;
        const char* stored;  // "(kept)": unchanged, with the message
    };
    const Case cases[] = {
        {"40.00", "40.000000"}, {" 12.5 ", "12.500000"}, {"8", "8.000000"},
        {"1e2", "100.000000"},  {"abc", "(kept)"},       {"", "(kept)"},
        {"12 MHz", "(kept)"},   {"1.2.3", "(kept)"},     {"inf", "(kept)"},
        {"-5", "(kept)"},       {"0", "(kept)"},         {"0.000000", "(kept)"},
    };
    for (const Case& c : cases) {
        configuration->SetAttribute("CLK", "40.000000");
        messages.clear();
        page->OnSetActive();
        Type(Page::kClock, c.typed);
        Type(Page::kRegions[1].start, "0x300000");  // the regions are saved in both cases
        Type(Page::kRegions[1].length, "0x10");
        const bool kept = std::string(c.stored) == "(kept)";
        // A clock that is no number above zero keeps the page open, and nothing is stored.
        EXPECT_EQ(page->OnKillActive(), !kept) << c.typed;
        MemoryRegion xrom[3];
        ReadRegionList(Stored("XROM"), xrom, 3);
        if (kept) {
            EXPECT_EQ(Stored("CLK"), "40.000000") << c.typed;
            EXPECT_THAT(messages, ElementsAre(std::string("时钟频率(MHz)输入错误：\"") + c.typed +
                                              "\"\r\n请输入大于0的数，例如:40.00。\r\n"
                                              "原来的值保持不变。"))
                << c.typed;
            EXPECT_TRUE(site.controls.AllSelected(Page::kClock));
            EXPECT_EQ(Stored("XROM"), kXrom) << c.typed;
        } else {
            EXPECT_EQ(Stored("CLK"), c.stored) << c.typed;
            EXPECT_THAT(messages, IsEmpty()) << c.typed;
            EXPECT_EQ(xrom[1].start, 0x300000u) << c.typed;
        }
        configuration->SetAttribute("XROM", kXrom);
    }
}

TEST_F(TargetPageTest, ATypedValueIsCheckedWhenItsFieldIsLeftNotWhileItIsTyped) {
    page->OnSetActive();
    Type(Page::kClock, "-5");
    Type(Page::kRegions[8].length, "0x1g");
    EXPECT_THAT(messages, IsEmpty());
    page->OnCommand(Page::kClock, ControlEvent::FocusLost);
    EXPECT_THAT(messages, ElementsAre(HasSubstr("时钟频率(MHz)输入错误：\"-5\"")));
    EXPECT_TRUE(site.controls.AllSelected(Page::kClock));
    Type(Page::kClock, "33");
    page->OnCommand(Page::kClock, ControlEvent::FocusLost);
    page->OnCommand(Page::kRegions[8].length, ControlEvent::FocusLost);
    EXPECT_THAT(messages,
                ElementsAre(HasSubstr("时钟频率"),
                            std::string("存储区IRAM1长度输入错误：\"0x1g\"") + kAddressForms));
    EXPECT_TRUE(site.controls.AllSelected(Page::kRegions[8].length));
    // An edit left without typing into it again is not checked again.
    page->OnCommand(Page::kClock, ControlEvent::FocusLost);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(Stored("CLK"), "40.000000");
    Type(Page::kRegions[8].length, "0x2000");
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_EQ(Stored("CLK"), "33.000000");
    MemoryRegion iram[2];
    ReadRegionList(Stored("IRAM"), iram, 2);
    EXPECT_EQ(iram[0].length, 0x2000u);
}

TEST_F(TargetPageTest, AMakefilePathWithAnAngleBracketIsRefused) {
    configuration->SetAttribute("mk", ".\\Makefile");
    page->OnSetActive();
    Type(Page::kMakefilePath, ".\\make>file");
    EXPECT_EQ(Stored("mk"), ".\\Makefile");
    page->OnCommand(Page::kMakefilePath, ControlEvent::FocusLost);
    EXPECT_THAT(messages,
                ElementsAre("Makefile路径含有路径中不能使用的字符：\">\"\r\n原来的值保持不变。"));
    EXPECT_TRUE(site.controls.AllSelected(Page::kMakefilePath));
    EXPECT_FALSE(page->OnKillActive());
    Type(Page::kMakefilePath, ".\\make\\Makefile");
    EXPECT_EQ(Stored("mk"), ".\\make\\Makefile");
    EXPECT_TRUE(page->OnKillActive());
}

TEST_F(TargetPageTest, DefaultsComeFromTheDevice) {
    // With both IRAM regions zeroed, the addresses checked below can come only from the device.
    configuration->SetAttribute("IRAM", "0,0,0,0#0,0,0,0");
    page->OnSetActive();
    EXPECT_EQ(site.controls.Text(Page::kClock), "40.000000");
    page->RestoreDefaults();
    // The device gives its clock in hertz and the page shows megahertz: CLOCK(12000000) becomes
    // 12.000000.
    EXPECT_EQ(site.controls.Text(Page::kClock), "12.000000");
    EXPECT_EQ(site.controls.SelectedText(Page::kCore), "Z3");
    EXPECT_EQ(site.controls.SelectedText(Page::kByteOrder), "Big endian");
    EXPECT_EQ(Stored("DEV_NAME"), "Z3");
    // The lists and the external make setting are stored as soon as the defaults are applied,
    // while the clock waits until the page is left.
    EXPECT_EQ(Stored("Big_endian"), "1");
    EXPECT_EQ(Stored("EXTMK"), "0");
    EXPECT_EQ(site.controls.Text(Page::kRegions[8].start), "0x20000000");
    // The device's range ends at 0x20000FFF inclusive, so the length is 0x20000FFF - 0x20000000 +
    // 1 = 0x1000.
    EXPECT_EQ(site.controls.Text(Page::kRegions[8].length), "0x00001000");
    EXPECT_EQ(Stored("CLK"), "40.000000");  // until the page is left
    page->OnKillActive();
    EXPECT_EQ(Stored("CLK"), "12.000000");
}

TEST_F(TargetPageTest, TheZoroTypeComesFromTheConfigurationOrTheDevice) {
    struct Case {
        const char* stored;     // "DEV_NAME"; null: absent
        const char* cpu;        // the device's "CPU" property
        const char* shown;      // the list's text
        const char* afterward;  // "DEV_NAME" after loading
    };
    // A stored name wins over the device and is matched without regard to case: "z5" selects Z5
    // but keeps its own spelling in the attribute. Empty and absent both fall back to the device's
    // CPUTYPE, and the name found there is stored. If that gives none either, nothing is selected
    // and the attribute ends up present but empty.
    const Case cases[] = {
        {"z5", "CPU=CLOCK(1) CPUTYPE(Z3)", "Z5", "z5"},
        {"", "CPU=CLOCK(1) CPUTYPE(Z3)", "Z3", "Z3"},
        {nullptr, "CPU=CLOCK(1) CPUTYPE(Z1)", "Z1", "Z1"},
        {"", "CPU=IROM(0x0-0xFFFF)", "", ""},  // neither names one
        {"", "CPU=CPUTYPE(Z3", "", ""},        // no closing bracket
    };
    for (const Case& c : cases) {
        const char* properties[] = {c.cpu, nullptr};
        config().device = CopyDevice({"Orion", "OR10", 0, properties, 0, nullptr, "Vexa GCC"});
        // The page stores a type while loading, so the value left by the round before has to go
        // first.
        RemoveAttribute(configuration, "DEV_NAME");
        if (c.stored != nullptr) {
            configuration->SetAttribute("DEV_NAME", c.stored);
        }
        // The page made in SetUp was initialised with the other device, so each case starts a new
        // one with its own site.
        Page fresh(context, configuration, nullptr);
        FakePageSite freshSite;
        fresh.AttachPage(&freshSite);
        fresh.OnInitDialog();
        fresh.OnSetActive();
        EXPECT_EQ(freshSite.controls.SelectedText(Page::kCore), c.shown) << c.cpu;
        EXPECT_EQ(Stored("DEV_NAME"), c.afterward) << c.cpu;
    }
}

TEST_F(TargetPageTest, AnAbsentByteOrderIsBigEndian) {
    RemoveAttribute(configuration, "Big_endian");
    page->OnSetActive();
    // The default is written to the configuration as the page opens, not just shown.
    EXPECT_EQ(Stored("Big_endian"), "1");
    // The index in the list equals the stored number, so 1 is big endian in both.
    EXPECT_EQ(site.controls.Selection(Page::kByteOrder), 1);
}

TEST_F(TargetPageTest, CodeGenerationChangesCompileAgainOtherChangesOnlyLink) {
    page->OnSetActive();
    Choose(Page::kByteOrder, 1);
    EXPECT_EQ(Stored("Big_endian"), "1");
    page->OnKillActive();
    page->OnApply();
    EXPECT_EQ(Stored("asModify"), "1");
    EXPECT_EQ(Stored("cModify"), "1");
    EXPECT_EQ(Stored("linkModify"), "(none)");

    for (const char* key : {"asModify", "cModify"}) {
        RemoveAttribute(configuration, key);
    }
    context.session.bSettingsChanged = 0;
    Page regions(context, configuration, nullptr);
    FakePageSite regionSite;
    regions.AttachPage(&regionSite);
    regions.OnInitDialog();
    regions.OnSetActive();
    regionSite.controls.SetText(Page::kRegions[1].start, "0x300000");
    regions.OnCommand(Page::kRegions[1].start, ControlEvent::TextChanged);
    regionSite.controls.SetText(Page::kRegions[1].length, "0x100");
    regions.OnCommand(Page::kRegions[1].length, ControlEvent::TextChanged);
    regions.OnKillActive();
    regions.OnApply();
    EXPECT_EQ(Stored("linkModify"), "1");
    EXPECT_EQ(Stored("asModify"), "(none)");

    Choose(Page::kCore, 2);  // on the first page
    EXPECT_EQ(Stored("DEV_NAME"), "Z5");
    EXPECT_EQ(context.session.bSettingsChanged, 1);
}

TEST_F(TargetPageTest, TheExternalMakefileControlsFollowTheirCheckBox) {
    page->OnSetActive();
    EXPECT_FALSE(site.controls.IsEnabled(Page::kMakefilePath));
    Click(Page::kExternalMake, kChecked);
    // The check box is stored on the click itself; the page is never left in this test.
    EXPECT_EQ(Stored("EXTMK"), "1");
    EXPECT_TRUE(site.controls.IsEnabled(Page::kMakefilePath));
    EXPECT_TRUE(site.controls.IsEnabled(Page::kBrowseMakefile));
    // The hook answers in place of a file dialog. It picks a file below the host's folder so that
    // the result can be given relative to that folder.
    platform::SetDialogHook([&](const platform::DialogRequest& request) {
        EXPECT_EQ(request.filter, "All Files (*.*)|*.*||");
        platform::DialogAnswer answer;
        answer.path = host.folder + "\\build\\Makefile";
        return answer;
    });
    page->OnCommand(Page::kBrowseMakefile, ControlEvent::Clicked);
    // The folder at the front of the chosen path is replaced by ".", so host.folder +
    // "\build\Makefile" becomes ".\build\Makefile".
    EXPECT_EQ(site.controls.Text(Page::kMakefilePath), ".\\build\\Makefile");
    EXPECT_EQ(Stored("mk"), ".\\build\\Makefile");
    // A typed path is taken over as it stands, without ".\" put in front, and is stored on the
    // text change.
    Type(Page::kMakefilePath, "Makefile.vexa");
    EXPECT_EQ(Stored("mk"), "Makefile.vexa");
    Click(Page::kExternalMake, kUnchecked);
    // Clearing the box disables the note beside the path as well.
    EXPECT_FALSE(site.controls.IsEnabled(Page::kMakefileNote));
}

}  // namespace
