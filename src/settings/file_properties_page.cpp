#include "settings/file_properties_page.h"

#include <cstdio>
#include <ctime>

#include "config/attribute_values.h"
#include "config/project_paths.h"
#include "config/settings_keys.h"

namespace {

constexpr const char* kInvalidRegionMessage = "该存储空间为无效区域，不能选择";
constexpr const char* kDefaultEntry = "<default>";

// Both fields have to be zero: a region that starts at address 0 with a length is a valid one.
bool IsUnspecified(const MemoryRegion& region) {
    return region.start == 0 && region.length == 0;
}

// "%a, %b %d, %Y" of a file time, in the local time of the machine.
std::string FormatDate(platform::FileTime time) {
    // A file time counts 100 ns ticks from 1601, a time_t seconds from 1970. For example,
    // 116444736000000000 ticks give 11644473600 seconds, and the subtraction leaves 0, the start
    // of 1970.
    constexpr std::int64_t kTicksPerSecond = 10000000;
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
    const std::time_t seconds =
        static_cast<std::time_t>(time.ticks / kTicksPerSecond - kSecondsFrom1601To1970);
    const std::tm* local = std::localtime(&seconds);
    char text[64] = "";
    // localtime gives null for a time it cannot represent; the text then stays empty.
    if (local != nullptr) {
        std::strftime(text, sizeof text, "%a, %b %d, %Y", local);
    }
    return text;
}

}  // namespace

// Either element may be null, and the file may have no build settings child; the copy concerned
// then stays null, and OnApply skips it.
CPropertiePage::CPropertiePage(SettingsContext& context, ProjectElement* configuration,
                               ProjectElement* file, bool buildFlagsEnabled)
    : CVexaPropertyPage(kTemplate),
      context_(context),
      configuration_(configuration),
      configurationCopy_(configuration != nullptr ? configuration->Clone() : nullptr),
      file_(file),
      fileConfig_(file != nullptr ? file->FindChild(element::kFileConfig) : nullptr),
      buildFlagsEnabled_(buildFlagsEnabled) {
    if (fileConfig_ != nullptr) {
        fileConfigCopy_ = fileConfig_->Clone();
    }
}

CPropertiePage::~CPropertiePage() {
    // Only the two copies are the page's to delete; the elements they were made from stay with the
    // host.
    ProjectElement::Delete(configurationCopy_);
    ProjectElement::Delete(fileConfigCopy_);
}

int CPropertiePage::KindIndexOf(int fileType) {
    switch (fileType) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 3:
            return 2;
        case 4:
            return 3;
        case 10:
            return 4;
        case 11:
            return 5;
        case 12:
            return 6;
        default:
            // The values from 5 up without a case of their own share the last entry: 5 and 13 both
            // give 7. Anything below 1 gives -1.
            return fileType >= 5 ? 7 : -1;
    }
}

std::string CPropertiePage::RegionEntry(const std::string& name, const MemoryRegion& region) {
    char text[96];
    if (IsUnspecified(region)) {
        std::snprintf(text, sizeof text, "%s[<range unspecified>]", name.c_str());
    } else {
        std::snprintf(text, sizeof text, "%s[0x%08x - 0x%08x]", name.c_str(),
                      static_cast<unsigned>(region.start),
                      static_cast<unsigned>(region.start + region.length - 1));
    }
    return text;
}

const MemoryRegion* CPropertiePage::RegionOfEntry(int listId, int entry) const {
    if (entry <= 0) {
        return nullptr;
    }
    const std::size_t first = listId == kCode ? 0 : MemoryLayout::kFirstRam;
    const std::size_t index = first + static_cast<std::size_t>(entry) - 1;
    return index < MemoryLayout::kCount ? &regions[index] : nullptr;
}

void CPropertiePage::FillPlacementList(int listId, const char* key) {
    std::vector<std::string> entries{kDefaultEntry};
    for (std::size_t i = listId == kCode ? 0 : MemoryLayout::kFirstRam; i < MemoryLayout::kCount;
         ++i) {
        entries.push_back(RegionEntry(MemoryLayout::NameOf(i), regions[i]));
    }
    controls().SetItems(listId, entries);
    int entry = AttributeNumber(file_, key);
    const MemoryRegion* region = RegionOfEntry(listId, entry);
    if (entry < 0 || entry >= static_cast<int>(entries.size()) || region == nullptr ||
        IsUnspecified(*region)) {
        entry = 0;
    }
    SetComboSelection(listId, entry);
}

void CPropertiePage::DoDataExchange(DataExchange& exchange) {
    exchange.Text(kPath, path);
    exchange.Text(kSize, sizeText);
    exchange.Text(kDate, dateText);
    exchange.Selection(kKind, kindIndex);
    exchange.Check(kIncludeInBuild, includeInBuild);
    exchange.Check(kAlwaysBuild, alwaysBuild);
}

void CPropertiePage::LoadFromElement() {
    path = AttributeText(file_, key::kRelativePath);

    const char* storedType = file_ != nullptr ? file_->GetAttribute(key::kFileType) : nullptr;
    if (storedType != nullptr) {
        file_->GetAttributeInt(key::kFileType, &fileType);
    } else {
        fileType = file_ != nullptr && file_->name.Equals(element::kHeader) ? 4 : 5;
    }
    kindIndex = KindIndexOf(fileType);
    controls().SetItems(kKind, {std::begin(kKindNames), std::end(kKindNames)});
    // The page shows the kind; it stores no change of it.
    EnableItem(kKind, false);

    // A relative path lies below the project folder, whatever the current folder is.
    const std::string onDisk = path.find(':') != std::string::npos
                                   ? path
                                   : JoinProjectPath(context_.model.GetProjectFolder(), path);
    if (!onDisk.empty() && context_.disk.IsFile(onDisk)) {
        if (std::optional<std::uint64_t> size = platform::SizeOfFile(onDisk)) {
            sizeText = std::to_string(*size) + " Bytes";
        }
        if (std::optional<platform::FileTime> time = context_.disk.LastWriteTime(onDisk)) {
            dateText = FormatDate(*time);
        }
    }

    EnableItem(kIncludeInBuild, buildFlagsEnabled_);
    EnableItem(kAlwaysBuild, buildFlagsEnabled_);
    if (fileConfigCopy_ != nullptr) {
        fileConfigCopy_->GetAttributeInt(key::kIncludeInBuild, &includeInBuild);
        fileConfigCopy_->GetAttributeInt(key::kUseLocal, &alwaysBuild);
        UpdateData(false);
    }

    const bool linkOnly = fileType == 10 || fileType == 11;
    for (int list : {kCode, kZeroData, kOtherData}) {
        EnableItem(list, linkOnly);
    }
    regions = {};
    regions.Read(configurationCopy_);
    FillPlacementList(kCode, key::kCodeRegion);
    FillPlacementList(kZeroData, key::kZeroDataRegion);
    FillPlacementList(kOtherData, key::kOtherDataRegion);
}

void CPropertiePage::WriteBuildFlags() {
    if (fileConfigCopy_ != nullptr) {
        fileConfigCopy_->SetAttributeInt(key::kIncludeInBuild, includeInBuild);
        fileConfigCopy_->SetAttributeInt(key::kUseLocal, alwaysBuild);
    }
}

void CPropertiePage::OnCommand(int id, ControlEvent event) {
    if ((id == kIncludeInBuild || id == kAlwaysBuild) && event == ControlEvent::Clicked) {
        // WriteBuildFlags copies from the members, so they have to take the clicked state first.
        UpdateData(true);
        WriteBuildFlags();
        OnModify();
        return;
    }
    if ((id == kCode || id == kZeroData || id == kOtherData) &&
        event == ControlEvent::SelectionChanged) {
        const MemoryRegion* region = RegionOfEntry(id, GetComboSelection(id));
        // An unspecified region is refused: the list returns to the default entry and the page is
        // not marked as modified. The default entry has no region, so it passes this test.
        if (region != nullptr && IsUnspecified(*region)) {
            ShowMessage(kInvalidRegionMessage);
            SetComboSelection(id, 0);
            return;
        }
        OnModify();
    }
}

bool CPropertiePage::OnApply() {
    if (configurationCopy_ != nullptr) {
        // The host's elements are brought up to date from the copies before the base class
        // completes the apply.
        context_.host.UpdateElement(configuration_, configurationCopy_);
    }
    if (fileConfigCopy_ != nullptr) {
        context_.host.UpdateElement(fileConfig_, fileConfigCopy_);
    }
    return CVexaPropertyPage::OnApply();
}

void CPropertiePage::RestoreDefaults() {
    includeInBuild = kIndeterminate;
    alwaysBuild = kIndeterminate;
    if (fileConfigCopy_ != nullptr) {
        // The copy has to be reset before LoadFromElement, which reads the flags back from it and
        // would otherwise restore the old values.
        fileConfigCopy_->SetAttributeInt(key::kUseLocal, kIndeterminate);
        fileConfigCopy_->SetAttributeInt(key::kIncludeInBuild, kIndeterminate);
    }
    LoadFromElement();
    OnModify();
    // LoadFromElement updates the controls only when there is a file settings copy; this shows the
    // members in either case.
    UpdateData(false);
}
