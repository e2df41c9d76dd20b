// The device page over the staged device catalogue, without its window: the chosen
// device applied to the configuration, the host told of it, and the record kept past the library.
#include <gmock/gmock.h>

#include "config/memory_regions.h"
#include "config/region_operations.h"
#include "interface/device_catalogue.h"
#include "settings/device_page.h"
#include "support/fake_page_site.h"
#include "support/plugin_fixture.h"
#include "support/test_files.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The catalogue as the reference host reaches it: by name.
class Catalogue {
public:
    // The page is given the path of the same library, so a device selected through this handle is
    // the one the page finds chosen.
    Catalogue() : library_(platform::OpenLibrary(StagedPath(kCatalogueFileName))) {}
    ~Catalogue() { Close(); }
    void Select(const char* name) {
        auto select = reinterpret_cast<DevCatSelectDeviceFunction>(
            platform::FindSymbol(library_, kDevCatSelectDevice));
        // The assertion leaves this helper only; the calling test goes on.
        ASSERT_NE(select, nullptr);
        ASSERT_EQ(select(name), 1) << name;
    }
    const DeviceRecord* Find(const char* name) {
        auto find = reinterpret_cast<DevCatFindDeviceFunction>(
            platform::FindSymbol(library_, kDevCatFindDevice));
        return find(name);
    }
    // Clearing the handle lets a test close the library early without the destructor closing it a
    // second time.
    void Close() {
        if (library_ != nullptr) {
            platform::CloseLibrary(library_);
            library_ = nullptr;
        }
    }

private:
    platform::LibraryHandle library_;
};

class DevicePageTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        // The toolchain is part of what identifies a device: the page compares it as well as the
        // name.
        info.toolchainName = "Vexa GCC";
        context.hostInfo = &info;
        context.chosenDevice = &held;
        // The configuration model is shared by the tests, so its device is saved here and put back
        // in TearDown.
        deviceBefore = config().device;
        configuration = ProjectElement::Create("Debug");
        // The catalogue's selection and the host's current device start out the same, so leaving
        // the page without another choice counts as no change.
        catalogue.Select("VX100");
        info.device = catalogue.Find("VX100");
    }
    void TearDown() override {
        // The page goes before the configuration it was given is deleted.
        page.reset();
        ProjectElement::Delete(configuration);
        config().device = deviceBefore;  // the model outlives the test
        PluginTest::TearDown();
    }

    // The configuration and the site are set before OnInitDialog; OnSetActive follows, as when the
    // sheet shows the page.
    void Open(const std::string& library) {
        page = std::make_unique<CDevicePage>(context, library);
        page->SetConfiguration(configuration);
        page->AttachPage(&site);
        page->OnInitDialog();
        page->OnSetActive();
    }
    std::string Stored(const char* key) const {
        const char* value = configuration->GetAttribute(key);
        // Keeps an absent attribute apart from an empty one; a device without a zoro name is
        // stored as the empty one.
        return value != nullptr ? value : "(none)";
    }

    Catalogue catalogue;
    HeldDeviceRecord held;
    DeviceCopy deviceBefore;
    SettingsContext context{config(), TheApp().host, TheApp().disk};
    ProjectElement* configuration = nullptr;
    FakePageSite site;
    std::unique_ptr<CDevicePage> page;
};

TEST_F(DevicePageTest, TheChosenDeviceIsAppliedOnLeavingAndAnnouncedOnce) {
    Open(StagedPath(kCatalogueFileName));
    ASSERT_TRUE(page->HasCatalogue());
    // Done after the page is open, in place of the user's choice in the catalogue's window.
    catalogue.Select("VX500");
    // Leaving the page is what writes the device; the host is told later, in OnApply.
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_EQ(Stored("VENDOR"), "Vexa");
    EXPECT_EQ(Stored("DEVICE"), "VX500");
    EXPECT_EQ(Stored("DEV_NAME"), "Z5");  // the zoro name, which the options are derived from
    EXPECT_EQ(Stored("asModify"), "1");
    EXPECT_EQ(Stored("cModify"), "1");
    MemoryRegion iram[2], irom[2];
    ReadRegionList(Stored("IRAM"), iram, 2);
    ReadRegionList(Stored("IROM"), irom, 2);
    EXPECT_EQ(iram[0].start, 0x20000000u);
    // Lengths in bytes: 0x10000 is 64 KB of IRAM, and 0x80000 below is 512 KB of IROM.
    EXPECT_EQ(iram[0].length, 0x10000u);
    EXPECT_EQ(irom[0].length, 0x80000u);
    EXPECT_EQ(config().device.name, "VX500");
    EXPECT_TRUE(site.modified);
    EXPECT_EQ(site.applied, 1);

    // The second call has nothing new to announce, so the host's list holds the name once.
    page->OnApply();
    page->OnApply();
    EXPECT_THAT(host.devicesSelected, ElementsAre("VX500"));
}

TEST_F(DevicePageTest, TheCurrentDeviceOutlivesTheCatalogue) {
    Open(StagedPath(kCatalogueFileName));
    catalogue.Select("VX520");
    page->OnKillActive();
    ASSERT_NE(info.device, nullptr);
    // The host must be given a copy: the catalogue's own record goes away with the library.
    EXPECT_NE(info.device, catalogue.Find("VX520"));
    page.reset();
    catalogue.Close();  // the library is gone now
    EXPECT_STREQ(info.device->name, "VX520");
    EXPECT_STREQ(info.device->toolchainKey, "Vexa GCC");
    // The strings behind the record's pointers must be copied too, along with the null that ends
    // the property list.
    EXPECT_STREQ(info.device->properties[1],
                 "CPU=CLOCK(120000000) CPUTYPE(Z5) IRAM(0x20000000-0x2001FFFF)");
    EXPECT_EQ(info.device->properties[2], nullptr);
}

TEST_F(DevicePageTest, TheSameDeviceAgainChangesNothing) {
    Open(StagedPath(kCatalogueFileName));
    // VX100 is both selected and current, so nothing is written.
    page->OnKillActive();
    EXPECT_EQ(Stored("DEVICE"), "(none)");
    EXPECT_FALSE(site.modified);
    page->OnApply();
    EXPECT_THAT(host.devicesSelected, IsEmpty());

    // The same name under another toolchain is another device.
    info.toolchainName = "Other GCC";
    // The page is initialised again to take in the new toolchain name; the selection in the
    // catalogue is still VX100.
    page->OnInitDialog();
    page->OnSetActive();
    page->OnKillActive();
    EXPECT_EQ(Stored("DEVICE"), "VX100");
}

TEST_F(DevicePageTest, ADeviceThatNamesNoZoroTypeLeavesItToTheTargetPage) {
    Open(StagedPath(kCatalogueFileName));
    catalogue.Select("OR20");
    page->OnKillActive();
    EXPECT_EQ(Stored("DEVICE"), "OR20");
    EXPECT_EQ(Stored("DEV_NAME"), "");
    // Regions are separated by '#'; the first one starts at 0x20000000 and is 0x2000 bytes long,
    // that is 8 KB.
    EXPECT_EQ(Stored("IRAM"), "1,0x20000000,0x00002000,1#0,-1,0,0");
}

TEST_F(DevicePageTest, WithoutACatalogueThePageIsEmpty) {
    // No path, a file that does not exist, and a library that loads but is no catalogue must all
    // end the same way.
    for (const std::string& library :
         {std::string(), StagedPath("missing.dll"), StagedPath("SVexa.dll")}) {
        Open(library);
        EXPECT_FALSE(page->HasCatalogue()) << library;
        // Without a catalogue the page must still let the user leave it and apply the sheet.
        EXPECT_TRUE(page->OnKillActive());
        EXPECT_TRUE(page->OnApply());
        EXPECT_EQ(Stored("DEVICE"), "(none)");
        EXPECT_THAT(host.devicesSelected, IsEmpty());
    }
}

}  // namespace
