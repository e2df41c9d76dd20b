// The target page ("目标设备", template 1041): the device, its clock, the zoro type and byte order
// the code is generated for, the ten memory regions of the memory map, and the external Makefile.
#pragma once

#include <array>
#include <set>
#include <string>

#include "config/memory_regions.h"
#include "settings/property_page.h"
#include "settings/settings_context.h"

class CTargetPage : public CVexaPropertyPage {
public:
    static constexpr int kTemplate = 1041;
    static constexpr int kDeviceLabel = 1094;
    static constexpr int kExternalMake = 1009;
    static constexpr int kMakefilePath = 1150;
    static constexpr int kBrowseMakefile = 1151;
    static constexpr int kEditMakefile = 1016;
    static constexpr int kMakefileNote = 1152;
    static constexpr int kClock = 1051;
    static constexpr const char* kMakefileField = "Makefile路径";
    static constexpr int kCore = 1000;
    static constexpr int kByteOrder = 1020;

    // The controls of the ten regions, in the order of MemoryLayout's records.
    struct RegionRow {
        int enable;
        int start;
        int length;
        int flag;  // ROM: a startup radio button; RAM: the no-init check box
    };
    static constexpr std::array<RegionRow, MemoryLayout::kCount> kRegions = {{
        {1054, 1057, 1015, 1058},  // XROM1
        {1055, 1018, 1019, 1059},  // XROM2
        {1056, 1021, 1022, 1060},  // XROM3
        {1026, 1027, 1028, 1047},  // IROM1
        {1029, 1030, 1031, 1048},  // IROM2
        {1061, 1033, 1034, 1065},  // XRAM1
        {1035, 1036, 1037, 1064},  // XRAM2
        {1038, 1039, 1040, 1063},  // XRAM3
        {1041, 1042, 1043, 1062},  // IRAM1
        {1044, 1045, 1046, 1049},  // IRAM2
    }};
    static constexpr std::size_t kRomRegions = MemoryLayout::kFirstRam;
    static constexpr const char* kCores[] = {"Z1", "Z3", "Z5"};
    static constexpr const char* kByteOrders[] = {"Little endian", "Big endian"};

    // The configuration element the page edits (the sheet's copy) and the C section's copy, which
    // the page keeps but does not use.
    CTargetPage(SettingsContext& context, ProjectElement* configuration, ProjectElement* c);

    bool OnInitDialog() override;
    // A field in error keeps the page: every entry stays as typed, and the first field in error
    // gets the focus with its text selected.
    bool OnKillActive() override;
    void LoadFromElement() override;
    void SaveToElement() override;
    bool OnApply() override;
    void RestoreDefaults() override;
    void OnCommand(int id, ControlEvent event) override;
    void DoDataExchange(DataExchange& exchange) override;

    // The members, one per control.
    std::string deviceLabel;
    std::string clock;
    int core = -1;  // index in kCores, -1 for none
    int byteOrder = 1;
    std::array<int, 10> enabled{};
    std::array<std::string, 10> starts;
    std::array<std::string, 10> lengths;
    int startup = -1;             // the ROM region the program starts from, 0..4
    std::array<int, 5> noInit{};  // the RAM regions', XRAM1..IRAM2
    int externalMake = 0;
    std::string makefile;

private:
    // The regions as the controls give them, checked region by region with a message for each
    // that is wrong; the records when all ten pass.
    bool ValidateRegions(MemoryLayout& records);
    bool ValidateRegion(std::size_t index, MemoryRegion& record);
    void ShowRegionMessage(const char* format, std::size_t index);
    // Notes the control of a field in error; the first one noted since the last save counts.
    void NoteError(int id);
    void EnableMakefileControls();
    // A typed clock, start or length that is no value of its kind: the field's message, the focus
    // back on it, and false. Only a field typed into since it was last checked is looked at.
    bool CheckField(int id);

    SettingsContext& context_;
    ProjectElement* configuration_;
    ProjectElement* c_;
    bool restoring_ = false;
    // The clock, start and length edits typed into since they were last checked.
    std::set<int> edited_;
    int errorField_ = 0;  // the first field in error of the last save; 0 for none
};
