// The properties page of a file or group ("属性", template 1010): the file's path, kind, size and
// date, its two build flags, and where its code and data would lie among the configuration's
// memory regions.
#pragma once

#include <array>
#include <string>

#include "config/memory_regions.h"
#include "settings/property_page.h"
#include "settings/settings_context.h"

class CPropertiePage : public CVexaPropertyPage {
public:
    static constexpr int kTemplate = 1010;
    static constexpr int kPath = 1025;
    static constexpr int kKind = 1008;
    static constexpr int kSize = 1027;
    static constexpr int kDate = 1028;
    static constexpr int kIncludeInBuild = 1121;
    static constexpr int kAlwaysBuild = 1122;
    static constexpr int kCode = 1010;       // code and constants ("ro")
    static constexpr int kZeroData = 1011;   // zero-initialised data ("bss")
    static constexpr int kOtherData = 1012;  // other data ("rw")

    // The entries of the kind list, in index order.
    static constexpr const char* kKindNames[] = {
        "C语言源文件", "汇编文件", "C++源文件", "头文件",
        "库文件",      "目标文件", "文本文件",  "其它文件",
    };

    // The configuration and the file's (or group's) element, both the host's; the page works on
    // copies of the configuration and of the element's "VEXA_FileCfg".
    CPropertiePage(SettingsContext& context, ProjectElement* configuration, ProjectElement* file,
                   bool buildFlagsEnabled);
    ~CPropertiePage() override;

    void LoadFromElement() override;
    bool OnApply() override;
    void RestoreDefaults() override;
    void OnCommand(int id, ControlEvent event) override;
    void DoDataExchange(DataExchange& exchange) override;

    // The list index of a "FileType" value; -1 for 0 (no selection).
    static int KindIndexOf(int fileType);
    // The entry of one region in a placement list.
    static std::string RegionEntry(const std::string& name, const MemoryRegion& region);

    std::string path;
    std::string sizeText;
    std::string dateText;
    int kindIndex = -1;
    int fileType = 0;
    int includeInBuild = kIndeterminate;
    int alwaysBuild = kIndeterminate;
    MemoryLayout regions;

private:
    // The region a placement list's entry stands for: entry 0 is "<default>"; the code list
    // offers all ten regions, the data lists the five RAM regions.
    const MemoryRegion* RegionOfEntry(int listId, int entry) const;
    void FillPlacementList(int listId, const char* key);
    void WriteBuildFlags();

    SettingsContext& context_;
    ProjectElement* configuration_;
    ProjectElement* configurationCopy_;
    ProjectElement* file_;
    ProjectElement* fileConfig_;
    ProjectElement* fileConfigCopy_ = nullptr;
    bool buildFlagsEnabled_;
};
