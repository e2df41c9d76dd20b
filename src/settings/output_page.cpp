#include "settings/output_page.h"

#include "config/attribute_values.h"
#include "config/output_names.h"
#include "config/settings_keys.h"
#include "config/value_checks.h"
#include "debug/debug_options.h"
#include "platform/character_scan.h"
#include "settings/caption_text.h"
#include "settings/folder_browser.h"
#include "settings/value_messages.h"

namespace {

constexpr const char* kDebugLoadWarning =
    "调试页面选中了加载调试信息\n请确保编译参数中添加了生成调试信息选项，否则请选中该选项";
constexpr const char* kEmptyNameMessage = "输出文件名不能为空，输出文件名未保存";

}  // namespace

COutputPage::COutputPage(SettingsContext& context, ProjectElement* configuration,
                         ProjectElement* output, ProjectElement* debug, std::string projectName)
    : CVexaPropertyPage(kTemplate),
      context_(context),
      configuration_(configuration),
      output_(output),
      debug_(debug),
      projectName_(std::move(projectName)) {}

bool COutputPage::OnInitDialog() {
    // The position in kFormats is the number stored for the format, so reordering the entries
    // would change the meaning of stored settings. They are put in before the base class
    // initialises the page.
    controls().SetItems(kFormat, {std::begin(kFormats), std::end(kFormats)});
    return CVexaPropertyPage::OnInitDialog();
}

void COutputPage::DoDataExchange(DataExchange& exchange) {
    exchange.Text(kFolder, folder);
    exchange.Text(kName, name);
    exchange.Radio({kExecutable, kLibrary}, kind);
    exchange.Check(kDebugInfo, debugInfo);
    exchange.Selection(kFormat, format);
}

std::string COutputPage::ImagePath() const {
    return folder.empty() ? name : folder + "\\" + name;
}

void COutputPage::UpdateCaptions() {
    const std::string image = LiteralCaptionText(ImagePath());
    SetItemText(kExecutable, "创建可执行文件(&X):" + image + ".elf");
    SetItemText(kLibrary, "创建库文件(&L):" + image + ".a");
}

bool COutputPage::CheckName() {
    if (!nameTyped_) {
        return true;
    }
    const std::string refused = value_check::FileNameRefusals(name);
    if (!refused.empty()) {
        return RefuseField(kName, FileNameRefusal(kNameField, refused));
    }
    if (value_check::EndsWithDotOrBlank(name)) {
        return RefuseField(kName, FileNameEndRefusal(kNameField));
    }
    nameTyped_ = false;
    return true;
}

bool COutputPage::OnKillActive() {
    if (m_bModified == 1 && nameTyped_) {
        // Leaving the page, or Apply and OK: a name that Windows cannot take keeps the page open.
        UpdateData(true);
        if (!CheckName()) {
            return false;
        }
    }
    return CVexaPropertyPage::OnKillActive();
}

void COutputPage::LoadFromElement() {
    nameTyped_ = false;
    OutputNameParts parts = OutputPagePartsOf(AttributeText(output_, key::kOutName), projectName_);
    folder = parts.folder;
    name = parts.name;
    const bool typed = output_ != nullptr && output_->GetAttribute(key::kOutType) != nullptr;
    kind = typed ? AttributeNumber(output_, key::kOutType) - 1 : -1;
    debugInfo = AttributeNumber(output_, key::kDebugInfo);
    format = AttributeNumber(output_, key::kOutHex);
    makefile = AttributeNumber(output_, key::kOutMakefile);
    loadedDebugInfo_ = debugInfo;
    loadedFormat_ = format;
    UpdateCaptions();
}

void COutputPage::SaveToElement() {
    if (output_ == nullptr) {
        return;
    }
    if (name.empty()) {
        // The image would be called ".elf": everything else is kept, the name stays as it was.
        ShowMessage(kEmptyNameMessage);
    } else {
        std::string_view stored = AttributeText(output_, key::kOutName);
        const std::size_t comma = stored.find(',');
        // The attribute is rewritten only when the path after its first comma differs, so an
        // unchanged name keeps the prefix it was stored with.
        if (comma == std::string_view::npos || stored.substr(comma + 1) != ImagePath()) {
            output_->SetAttribute(key::kOutName, OutNameFor(folder, name).c_str());
        }
    }
    // No choice made keeps the default: an executable.
    output_->SetAttributeInt(key::kOutType, kind == 1 ? 2 : 1);
    output_->SetAttributeInt(key::kDebugInfo, debugInfo);
    output_->SetAttributeInt(key::kOutMakefile, makefile);
    output_->SetAttributeInt(key::kOutHex, format);
}

bool COutputPage::NeedsRecompile() const {
    return debugInfo != loadedDebugInfo_ || format != loadedFormat_;
}

void COutputPage::ConversionChanged() {
    const int debugBefore = debugInfo;
    UpdateData(true);
    const char* hardware = debug_ != nullptr ? debug_->GetAttribute(key::kHardware) : nullptr;
    if (hardware != nullptr && debugBefore != 0 && debugInfo == 0) {
        HardwareOptions options;
        ReadHardwareOptions(hardware, options);
        if (options.alwaysLoad != 0) {
            ShowMessage(kDebugLoadWarning);
        }
    }
    if (NeedsRecompile()) {
        context_.session.bSettingsChanged = 1;
    }
    OnModify();
}

void COutputPage::Browse() {
    std::optional<std::string> chosen =
        ChooseProjectFolder(site().DialogWindow(), folder, context_.model.projectFile);
    if (!chosen) {
        return;
    }
    folder = *chosen;
    if (platform::EndsWithCharacter(folder, '\\')) {
        folder.pop_back();
    }
    UpdateCaptions();
    UpdateData(false);
    OnModify();
}

void COutputPage::OnCommand(int id, ControlEvent event) {
    if (id == kBrowse && event == ControlEvent::Clicked) {
        Browse();
    } else if (id == kName && event == ControlEvent::TextChanged) {
        UpdateData(true);
        UpdateCaptions();
        nameTyped_ = true;
        OnModify();
    } else if (id == kName && event == ControlEvent::FocusLost) {
        UpdateData(true);
        CheckName();
    } else if ((id == kExecutable || id == kLibrary) && event == ControlEvent::Clicked) {
        OnModify();
    } else if ((id == kDebugInfo && event == ControlEvent::Clicked) ||
               (id == kFormat && event == ControlEvent::SelectionChanged)) {
        ConversionChanged();
    }
}

bool COutputPage::OnApply() {
    if (m_bModified != 0 && configuration_ != nullptr) {
        if (NeedsRecompile()) {
            // A changed debug or format value marks both the assembler and the C sources; another
            // change, such as a new name, marks only the link step.
            configuration_->SetAttributeInt(key::kAsmModified, 1);
            configuration_->SetAttributeInt(key::kCModified, 1);
        } else {
            configuration_->SetAttributeInt(key::kLinkModified, 1);
        }
    }
    return CVexaPropertyPage::OnApply();
}

void COutputPage::RestoreDefaults() {
    constexpr const char* kDefaultFolder = ".\\DebugRel";
    if (output_ != nullptr) {
        output_->SetAttribute(key::kOutName, "Debug");
        output_->SetAttributeInt(key::kOutType, 1);
        output_->SetAttributeInt(key::kDebugInfo, 1);
        output_->SetAttributeInt(key::kOutMakefile, 0);
        output_->SetAttributeInt(key::kOutHex, 0);
    }
    folder = kDefaultFolder;
    OnModify();
    LoadFromElement();
    // LoadFromElement has replaced the folder with the one derived from the stored name "Debug",
    // so the default is set again before the controls and captions are filled from it.
    folder = kDefaultFolder;
    UpdateData(false);
    UpdateData(true);
    UpdateCaptions();
    OnModify();
}
