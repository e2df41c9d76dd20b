#include "settings/settings_sheet.h"

#include <span>

#include "config/attribute_values.h"
#include "config/section_writers.h"
#include "config/settings_keys.h"
#include "config/settings_table.h"
#include "settings/assembler_page.h"
#include "settings/compiler_page.h"
#include "settings/debug_page.h"
#include "settings/file_properties_page.h"
#include "settings/linker_page.h"
#include "settings/list_page.h"
#include "settings/output_page.h"
#include "settings/target_page.h"
#include "settings/user_page.h"

namespace {

constexpr const char* kPropertiesTab = "属性";

// Provides the element's "VEXA_FileCfg" with the file-level defaults when it has none.
void ProvideFileConfig(SettingsContext& context, ProjectElement* element) {
    // The defaults are written only when the section is absent, so stored file settings are not
    // overwritten when the sheet opens again.
    if (element->FindChild(element::kFileConfig) != nullptr) {
        return;
    }
    WriteFileCfgDefaults(context.host, context.host.GetChildElement(element, element::kFileConfig));
}

// The project's name for the output page: the "Name" of the project's root (the configuration's
// grandparent), or the name of the project file.
std::string ProjectNameOf(const ProjectElement* configuration, const BuildConfig& model) {
    // A missing parent at either step leaves root null. An empty name, whatever its cause, gives
    // way to the model's projectName.
    const ProjectElement* list = configuration != nullptr ? configuration->parent : nullptr;
    const ProjectElement* root = list != nullptr ? list->parent : nullptr;
    std::string_view name = AttributeText(root, key::kName);
    return std::string(name.empty() ? std::string_view(model.projectName) : name);
}

// Provides the element's own compiler or assembler section, with the file-level values (every
// choice as the level above), when it has none.
void ProvideSourceSection(SettingsContext& context, ProjectElement* element, const char* name,
                          std::span<const KeyDefault> values) {
    // A section that exists is left alone, even when it lacks some of the keys in values.
    if (element->FindChild(name) != nullptr) {
        return;
    }
    // All the keys are set on one copy, so they reach the element as a single change and not one
    // by one.
    ChangeThroughCopy(context.host, context.host.GetChildElement(element, name),
                      [&](ProjectElement& copy) {
                          for (const KeyDefault& entry : values) {
                              copy.SetAttribute(entry.key, entry.value);
                          }
                      });
}

}  // namespace

CVexaGccSettingDlg::CVexaGccSettingDlg(SettingsContext& context, ProjectElement* configuration,
                                       ProjectElement* configurationCopy, ProjectElement* element,
                                       int mode)
    : context_(context),
      configuration_(configuration),
      configurationCopy_(configurationCopy),
      element_(element),
      mode_(mode) {
    if (ProjectMode()) {
        // Pages exist as soon as the constructor returns, or not at all: outside project mode a
        // null element leaves the sheet empty.
        SetUpProjectPages();
    } else if (element_ != nullptr) {
        SetUpElementPages();
    }
}

CVexaGccSettingDlg::~CVexaGccSettingDlg() {
    pages_.clear();
    owned_.clear();  // the pages first: they may refer to the copies
    // The entries stay null in group and file mode. When project setup stopped at a missing
    // section, the clones made before it are released here as well.
    for (ProjectElement*& copy : sectionCopies_) {
        ProjectElement::Delete(copy);
        copy = nullptr;
    }
}

void CVexaGccSettingDlg::AddPage(std::unique_ptr<CVexaPropertyPage> page, const char* tabText) {
    // The plain pointer has to be taken before the move below empties page. The three lists grow
    // together, so one index fits a page, its tab text and its owner.
    pages_.push_back(page.get());
    tabTexts_.emplace_back(tabText);
    owned_.push_back(std::move(page));
}

void CVexaGccSettingDlg::SetUpProjectPages() {
    if (configurationCopy_ == nullptr) {
        return;
    }
    // All six clones are made before the first page, so the code below can hand out sections
    // without testing for null.
    for (std::size_t i = 0; i < kSections.size(); ++i) {
        const ProjectElement* section = configurationCopy_->FindChild(kSections[i]);
        sectionCopies_[i] = section != nullptr ? section->Clone() : nullptr;
        if (sectionCopies_[i] == nullptr) {
            return;  // no pages at all
        }
    }
    title_ = "GCC for Vexa 目标工程配置\"" +
             std::string(AttributeText(configurationCopy_, key::kName)) + "\"";
    // In the order of their tabs: the device ("选择CPU"), target ("目标设备"), output ("输出"),
    // listing ("列表"), user ("用户"), C ("C/C++"), assembler ("ASM"), linker ("连接") and debug
    // ("调试") pages; the target page is the active one.
    ProjectElement* output = sectionCopies_[kOutputSection];
    // Pages share these clones: the output section, for one, goes to the output, listing, C,
    // assembler, linker and debug pages. What one of them writes there is what the others find,
    // and each section is written back once.
    ProjectElement* c = sectionCopies_[kCSection];
    ProjectElement* assembler = sectionCopies_[kAssemblerSection];
    ProjectElement* linker = sectionCopies_[kLinkerSection];
    ProjectElement* debug = sectionCopies_[kDebugSection];
    auto device = std::make_unique<CDevicePage>(context_, context_.catalogueLibrary);
    device->SetConfiguration(configurationCopy_);
    // Kept because the session needs this page after the sheet has closed, to announce a newly
    // chosen device. It points into owned_ and is valid as long as the sheet.
    devicePage_ = device.get();
    AddPage(std::move(device), "选择CPU");
    // Only the device page has been added so far, so this gives 1, the index the target page takes
    // next. Adding a page before this line moves the start page along with it.
    startPage_ = static_cast<int>(pages_.size());
    AddPage(std::make_unique<CTargetPage>(context_, configurationCopy_, c), "目标设备");
    AddPage(std::make_unique<COutputPage>(context_, configurationCopy_, output, debug,
                                          ProjectNameOf(configuration_, context_.model)),
            "输出");
    AddPage(std::make_unique<CListPage>(context_, configurationCopy_, output, c, assembler, linker),
            "列表");
    AddPage(std::make_unique<CUserPage>(context_, sectionCopies_[kUserSection]), "用户");
    CSourceParamPage::Elements compiler;
    compiler.owner = configurationCopy_;
    compiler.context = output;
    compiler.section = c;
    AddPage(std::make_unique<CCParamPage>(context_, compiler), "C/C++");
    // Starts as a copy of the compiler's elements, so owner and context are the same and only the
    // section differs.
    CSourceParamPage::Elements assemblerElements = compiler;
    assemblerElements.section = assembler;
    AddPage(std::make_unique<CAsmParamPage>(context_, assemblerElements), "ASM");
    AddPage(std::make_unique<CLinkerPage>(context_, configurationCopy_, output, linker), "连接");
    AddPage(std::make_unique<CDebugPage>(context_, configurationCopy_,
                                         sectionCopies_[kOutputSection], debug),
            "调试");
}

void CVexaGccSettingDlg::SetUpElementPages() {
    const bool group = mode_ == kGroupMode;
    title_ = (group ? "GCC for Vexa 目标文件组配置\"" : "GCC for Vexa 目标文件配置\"") +
             std::string(AttributeText(element_, group ? key::kName : key::kRelativePath)) + "\"";
    ProvideFileConfig(context_, element_);
    AddPage(std::make_unique<CPropertiePage>(context_, configuration_, element_, true),
            kPropertiesTab);
    // The C page follows for C and C++ files and groups, the assembler page for assembler files
    // and groups.
    const bool c = group || mode_ == 1 || mode_ == 3;
    const bool assembler = group || mode_ == 2;
    const std::string objectName =
        group ? std::string("*.o") : std::string(AttributeText(element_, key::kObject));
    CSourceParamPage::Elements edited;
    if (c) {
        ProvideSourceSection(context_, element_, element::kC,
                             SectionDefaults(element::kC, SettingsLevel::File));
        if (CSourceParamPage::FileLevelElements(element_, element::kC, objectName, edited)) {
            AddPage(std::make_unique<CCParamPage>(context_, edited), "C/C++");
        }
    }
    if (assembler) {
        ProvideSourceSection(context_, element_, element::kAssembler,
                             SectionDefaults(element::kAssembler, SettingsLevel::File));
        if (CSourceParamPage::FileLevelElements(element_, element::kAssembler, objectName,
                                                edited)) {
            AddPage(std::make_unique<CAsmParamPage>(context_, edited), "ASM");
        }
    }
}

void CVexaGccSettingDlg::OnDefaultValues(int activePage) {
    // An index outside the list, such as -1 for no active page, is ignored.
    if (activePage >= 0 && activePage < static_cast<int>(pages_.size())) {
        pages_[activePage]->RestoreDefaults();
    }
}

bool CVexaGccSettingDlg::AnyPageModified() const {
    for (const CVexaPropertyPage* page : pages_) {
        // The base page's OnApply leaves this flag set, so a page that was applied earlier still
        // counts when the sheet has closed.
        if (page->m_bModified != 0) {
            return true;
        }
    }
    return false;
}
