#include "settings/target_page.h"

#include <cmath>
#include <cstdio>

#include "config/attribute_values.h"
#include "config/device_values.h"
#include "config/region_operations.h"
#include "config/settings_keys.h"
#include "config/text_case.h"
#include "config/text_scan.h"
#include "config/value_checks.h"
#include "settings/number_text.h"
#include "settings/path_forms.h"
#include "settings/value_messages.h"

namespace {

constexpr const char* kClockMessage = "错误时钟输入，该格式例如:40.00";
constexpr const char* kNoLength = "存储区%s缺少块长度";
constexpr const char* kNoStart = "存储区%s缺少块开始地址";
constexpr const char* kNoStartup = "存储区%s为无效的启动区域";
constexpr const char* kBadStart = "存储区%s开始地址输入错误\r\n输入如:0x10000000或8192";
constexpr const char* kBadLength = "存储区%s地址长度输入错误\r\n输入如:0x10000或8192";
constexpr const char* kZeroLength = "存储区%s的长度不能为0\r\n输入如:0x10000或8192";

std::string Megahertz(double value) {
    char text[64];
    // The 4 is only a minimum width; the precision stays at six decimals, so 40 becomes
    // "40.000000".
    std::snprintf(text, sizeof text, "%4f", value);
    return text;
}

bool SameRecord(const MemoryRegion& a, const MemoryRegion& b) {
    return a.enabled == b.enabled && a.start == b.start && a.length == b.length && a.flag == b.flag;
}

// The stored form of list, each record that did not change keeping its stored text.
std::string RegionListText(std::string_view stored, const RegionList& list,
                           const MemoryLayout& records, const MemoryLayout& loaded) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        std::size_t end = stored.find('#', start);
        pieces.push_back(stored.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    std::span<const MemoryRegion> now = records.RecordsOf(list);
    std::span<const MemoryRegion> before = loaded.RecordsOf(list);
    std::string text;
    for (std::size_t i = 0; i < list.count; ++i) {
        if (i > 0) {
            text += '#';
        }
        if (i < pieces.size() && SameRecord(now[i], before[i])) {
            MemoryRegion reread = before[i];
            ReadRegionList(pieces[i], &reread, 1);
            if (SameRecord(reread, before[i])) {
                text += pieces[i];
                continue;
            }
        }
        text += FormatRegionList(&now[i], 1);
    }
    return text;
}

// The whole text a number, blanks around it allowed.
bool ReadClock(const std::string& text, double& value) {
    char rest = '\0';
    // The %c is a probe for leftovers: "40.00x" fills it too, giving a count of 2 and a refusal.
    // The finite test keeps out infinities and NaN, which a floating-point conversion can yield.
    return ScanText(text, "%lf %c", &value, &rest) == 1 && std::isfinite(value);
}

}  // namespace

CTargetPage::CTargetPage(SettingsContext& context, ProjectElement* configuration, ProjectElement* c)
    : CVexaPropertyPage(kTemplate), context_(context), configuration_(configuration), c_(c) {}

bool CTargetPage::OnInitDialog() {
    // The entries have to exist before an exchange selects one of them by index.
    controls().SetItems(kCore, {std::begin(kCores), std::end(kCores)});
    controls().SetItems(kByteOrder, {std::begin(kByteOrders), std::end(kByteOrders)});
    return CVexaPropertyPage::OnInitDialog();
}

void CTargetPage::DoDataExchange(DataExchange& exchange) {
    exchange.Text(kDeviceLabel, deviceLabel);
    exchange.Text(kClock, clock);
    exchange.Selection(kCore, core);
    exchange.Selection(kByteOrder, byteOrder);
    for (std::size_t i = 0; i < kRegions.size(); ++i) {
        exchange.Check(kRegions[i].enable, enabled[i]);
        exchange.Text(kRegions[i].start, starts[i]);
        exchange.Text(kRegions[i].length, lengths[i]);
        // The flag control has two meanings: for a ROM region it is one button of the startup
        // group below, for a RAM region a check box of its own. Since noInit covers just the RAM
        // regions, region 5 uses noInit[0].
        if (i >= kRomRegions) {
            exchange.Check(kRegions[i].flag, noInit[i - kRomRegions]);
        }
    }
    // The buttons stand in region order because ValidateRegion compares startup directly with the
    // region index.
    exchange.Radio(
        {kRegions[0].flag, kRegions[1].flag, kRegions[2].flag, kRegions[3].flag, kRegions[4].flag},
        startup);
    exchange.Check(kExternalMake, externalMake);
    exchange.Text(kMakefilePath, makefile);
}

void CTargetPage::LoadFromElement() {
    const DeviceCopy& device = context_.model.device;
    deviceLabel = "器件名称：" + device.name;
    edited_.clear();

    clock = Megahertz(static_cast<double>(DeviceClockHz(device)) * 1e-6);
    if (!restoring_) {
        double stored = 0.0;
        configuration_->GetAttributeDouble(key::kClock, &stored);
        clock = Megahertz(stored);
    }

    const std::string coreName(AttributeText(configuration_, key::kCoreName));
    const std::string wanted = coreName.empty() ? DeviceCoreName(device) : coreName;
    if (wanted.empty()) {
        core = -1;  // neither the configuration nor the device names one
    } else {
        for (int i = 0; i < static_cast<int>(std::size(kCores)); ++i) {
            if (EqualsIgnoringCase(std::string_view(kCores[i]).substr(0, wanted.size()), wanted)) {
                core = i;
                break;
            }
        }
        if (coreName.empty()) {
            configuration_->SetAttribute(key::kCoreName, wanted.c_str());
        }
    }

    if (configuration_->GetAttribute(key::kBigEndian) == nullptr) {
        configuration_->SetAttributeInt(key::kBigEndian, 1);
    }
    byteOrder = AttributeNumber(configuration_, key::kBigEndian) != 0 ? 1 : 0;

    MemoryLayout records;
    records.Read(configuration_);
    for (std::size_t i = 0; i < MemoryLayout::kCount; ++i) {
        const MemoryRegion& region = records[i];
        const bool shown = region.enabled != 0 || (region.start != 0 && region.length != 0);
        enabled[i] = region.enabled != 0 ? kChecked : kUnchecked;
        starts[i] = shown ? AddressText(region.start) : std::string();
        lengths[i] = shown ? AddressText(region.length) : std::string();
        if (i < kRomRegions) {
            if (region.enabled != 0 && region.flag != 0) {
                startup = static_cast<int>(i);
            }
        } else {
            noInit[i - kRomRegions] = shown && region.flag != 0 ? kChecked : kUnchecked;
        }
    }
    UpdateData(false);

    externalMake = AttributeNumber(configuration_, key::kExternalMake) != 0 ? kChecked : kUnchecked;
    EnableMakefileControls();
    makefile = AttributeText(configuration_, key::kMakefile);
    UpdateData(false);
}

void CTargetPage::ShowRegionMessage(const char* format, std::size_t index) {
    char text[256];
    std::snprintf(text, sizeof text, format, MemoryLayout::NameOf(index).c_str());
    ShowMessage(text);
}

void CTargetPage::NoteError(int id) {
    if (errorField_ == 0) {
        errorField_ = id;
    }
}

bool CTargetPage::ValidateRegion(std::size_t i, MemoryRegion& record) {
    record = {};
    const std::string& start = starts[i];
    const std::string& length = lengths[i];
    const bool rom = i < kRomRegions;
    const bool isStartup = rom && static_cast<int>(i) == startup;
    const RegionRow& row = kRegions[i];
    if (!start.empty() && length.empty()) {
        ShowRegionMessage(kNoLength, i);
        NoteError(row.length);
        return false;
    }
    if (start.empty() && !length.empty()) {
        ShowRegionMessage(kNoStart, i);
        NoteError(row.start);
        return false;
    }
    if (isStartup && start.empty() && length.empty()) {
        ShowRegionMessage(kNoStartup, i);
        NoteError(row.start);
        return false;
    }
    if (start.empty() || length.empty()) {
        return true;  // a region left out
    }
    if (ParseNumber(start, 0, &record.start) != 0) {
        ShowRegionMessage(kBadStart, i);
        NoteError(row.start);
        return false;
    }
    if (ParseNumber(length, 1, &record.length) != 0) {
        ShowRegionMessage(kBadLength, i);
        NoteError(row.length);
        record = {};
        return false;
    }
    if (record.length == 0) {
        ShowRegionMessage(kZeroLength, i);
        NoteError(row.length);
        record = {};
        return false;
    }
    // The region must end within the 4 GiB the addresses reach.
    if (static_cast<std::uint64_t>(record.start) + record.length > 0x100000000ull) {
        ShowRegionMessage(kBadLength, i);
        NoteError(row.length);
        record = {};
        return false;
    }
    record.enabled = enabled[i] != 0 ? 1 : 0;
    record.flag = rom ? (isStartup ? 1 : 0) : (noInit[i - kRomRegions] != 0 ? 1 : 0);
    return true;
}

bool CTargetPage::ValidateRegions(MemoryLayout& records) {
    bool all = true;
    for (std::size_t i = 0; i < MemoryLayout::kCount; ++i) {
        all = ValidateRegion(i, records[i]) && all;  // every region, even after a failure
    }
    return all;
}

bool CTargetPage::CheckField(int id) {
    if (edited_.count(id) == 0) {
        return true;
    }
    if (id == kClock && !value_check::PositiveNumber(clock)) {
        return RefuseField(id, ClockRefusal(clock));
    }
    if (id == kMakefilePath && !AcceptTypedPath(id, makefile, kMakefileField)) {
        return false;
    }
    for (std::size_t i = 0; i < kRegions.size(); ++i) {
        const bool start = id == kRegions[i].start;
        if (!start && id != kRegions[i].length) {
            continue;
        }
        // An empty text leaves the region out; the region rules say whether it may be.
        const std::string& text = start ? starts[i] : lengths[i];
        if (!text.empty() && !value_check::Address(text)) {
            const std::string field =
                "存储区" + MemoryLayout::NameOf(i) + (start ? "开始地址" : "长度");
            return RefuseField(id, AddressRefusal(field, text));
        }
    }
    edited_.erase(id);
    return true;
}

bool CTargetPage::OnKillActive() {
    if (m_bModified == 1 && !edited_.empty()) {
        // Leaving the page, or Apply and OK: a typed value that is none keeps the page open.
        UpdateData(true);
        if (!CheckField(kClock) || !CheckField(kMakefilePath)) {
            return false;
        }
        for (const RegionRow& row : kRegions) {
            if (!CheckField(row.start) || !CheckField(row.length)) {
                return false;
            }
        }
    }
    // The save notes the first field that the region rules refuse; that one gets the focus back
    // and the page stays, with every entry as typed.
    errorField_ = 0;
    const bool left = CVexaPropertyPage::OnKillActive();
    if (errorField_ == 0) {
        return left;
    }
    controls().FocusAndSelectAll(errorField_);
    errorField_ = 0;
    return false;
}

void CTargetPage::SaveToElement() {
    double megahertz = 0.0;
    if (std::optional<double> typed = value_check::PositiveNumber(clock)) {
        char text[64];
        std::snprintf(text, sizeof text, "%f", *typed);
        configuration_->SetAttribute(key::kClock, text);
    } else if (!ReadClock(clock, megahertz)) {
        ShowMessage(kClockMessage);
        NoteError(kClock);
    }
    // A clock not above zero that the user did not type (a stored or the device's) stays as
    // stored.

    MemoryLayout records;
    if (!ValidateRegions(records)) {
        return;
    }
    MemoryLayout loaded;
    loaded.Read(configuration_);
    for (const RegionList& list : MemoryLayout::kLists) {
        const std::string text =
            RegionListText(AttributeText(configuration_, list.key), list, records, loaded);
        configuration_->SetAttribute(list.key, text.c_str());
    }
}

bool CTargetPage::OnApply() {
    if (m_bModified != 0) {
        if (context_.session.bSettingsChanged != 0) {
            configuration_->SetAttributeInt(key::kAsmModified, 1);
            configuration_->SetAttributeInt(key::kCModified, 1);
        } else {
            configuration_->SetAttributeInt(key::kLinkModified, 1);
        }
    }
    return CVexaPropertyPage::OnApply();
}

// Works from the externalMake member, not the control, so a caller must load or exchange the
// member first.
void CTargetPage::EnableMakefileControls() {
    for (int id : {kMakefilePath, kBrowseMakefile, kMakefileNote}) {
        EnableItem(id, externalMake != 0);
    }
}

void CTargetPage::OnCommand(int id, ControlEvent event) {
    if (id == kExternalMake && event == ControlEvent::Clicked) {
        UpdateData(true);
        configuration_->SetAttributeInt(key::kExternalMake, externalMake != 0 ? 1 : 0);
        EnableMakefileControls();
        OnModify();
    } else if (id == kBrowseMakefile && event == ControlEvent::Clicked) {
        UpdateData(true);
        platform::DialogRequest request;
        request.kind = platform::DialogRequest::Kind::OpenFile;
        request.owner = site().DialogWindow();
        request.filter = "All Files (*.*)|*.*||";
        request.hideReadOnly = true;
        if (std::optional<std::string> chosen = platform::ChooseFile(request)) {
            MakeProjectRelative(*chosen, context_.model.projectFile);
            makefile = *chosen;
            configuration_->SetAttribute(key::kMakefile, makefile.c_str());
            UpdateData(false);
            OnModify();
        }
    } else if (id == kMakefilePath && event == ControlEvent::TextChanged) {
        UpdateData(true);
        if (value_check::PathRefusals(makefile).empty()) {
            configuration_->SetAttribute(key::kMakefile, makefile.c_str());
            edited_.erase(id);
        } else {
            edited_.insert(id);  // refused when the field or the page is left
        }
        OnModify();
    } else if (id == kEditMakefile && event == ControlEvent::Clicked) {
        UpdateData(true);
        context_.host.OpenInEditor(MakeProjectAbsolute(makefile, context_.model.projectFile));
    } else if (id == kCore && event == ControlEvent::SelectionChanged) {
        UpdateData(true);
        if (core >= 0 && core < static_cast<int>(std::size(kCores))) {
            if (AttributeText(configuration_, key::kCoreName) != kCores[core]) {
                context_.session.bSettingsChanged = 1;
            }
            configuration_->SetAttribute(key::kCoreName, kCores[core]);
        }
        OnModify();
    } else if (id == kByteOrder && event == ControlEvent::SelectionChanged) {
        UpdateData(true);
        const int bigEndian = byteOrder >= 1 ? 1 : 0;
        if (bigEndian != AttributeNumber(configuration_, key::kBigEndian)) {
            context_.session.bSettingsChanged = 1;
        }
        configuration_->SetAttributeInt(key::kBigEndian, bigEndian);
        OnModify();
    } else if (event == ControlEvent::FocusLost) {
        UpdateData(true);
        CheckField(id);
    } else if (event == ControlEvent::TextChanged) {
        edited_.insert(id);  // checked when the field or the page is left
        OnModify();          // the regions and the clock are stored on leaving
    } else if (event == ControlEvent::Clicked) {
        OnModify();
    }
}

void CTargetPage::RestoreDefaults() {
    configuration_->SetAttributeInt(key::kBigEndian, 1);
    configuration_->SetAttributeInt(key::kClockDefine, 0);
    configuration_->SetAttributeInt(key::kExternalMake, 0);
    configuration_->SetAttribute(key::kMakefile, "");
    makefile.clear();
    // The empty name makes LoadFromElement take the core from the device and store it again.
    configuration_->SetAttribute(key::kCoreName, "");
    SetIramFromDevice(context_.model.device, configuration_);
    SetIromFromDevice(context_.model.device, configuration_);
    // Set only around this load, so that the clock shown is the device's. The region defaults must
    // be in the configuration by now, as the load reads them from there. The clock attribute
    // itself is not written until SaveToElement.
    restoring_ = true;
    LoadFromElement();
    restoring_ = false;
    UpdateData(false);
    OnModify();
}
