#include "settings/list_page.h"

#include "config/attribute_values.h"
#include "config/output_names.h"
#include "config/settings_keys.h"
#include "config/text_scan.h"
#include "settings/caption_text.h"
#include "settings/folder_browser.h"

CListPage::CListPage(SettingsContext& context, ProjectElement*, ProjectElement* output,
                     ProjectElement* c, ProjectElement* assembler, ProjectElement* linker)
    : CVexaPropertyPage(kTemplate),
      context_(context),
      output_(output),
      c_(c),
      assembler_(assembler),
      linker_(linker) {}

void CListPage::DoDataExchange(DataExchange& exchange) {
    exchange.Text(kFolder, folder);
    exchange.Check(kAssembler, assemblerListing);
    exchange.Check(kCompiler, compilerListing);
    exchange.Check(kMap, map);
    exchange.Check(kCrossReference, crossReference);
}

void CListPage::UpdateCaptions() {
    const std::string shownFolder = LiteralCaptionText(folder);
    SetItemText(kAssembler, "汇编列表(&S):" + shownFolder + "\\*.lst");
    SetItemText(kCompiler, "&C 编译列表:" + shownFolder + "\\*.lst");
    OutputNameParts image = MapCaptionPartsOf(AttributeText(output_, key::kOutName));
    SetItemText(kMap,
                "连接列表(&i):" + LiteralCaptionText(image.folder + "\\" + image.name) + ".map");
}

void CListPage::LoadFromElement() {
    folder = ListingFolderOf(AttributeText(output_, key::kOutList));
    assemblerListing = AttributeNumber(assembler_, key::kList);
    compilerListing = AttributeNumber(c_, key::kList);
    // One attribute holds both linker switches: "1,0" gives map 1 and crossReference 0.
    ScanText(AttributeText(linker_, key::kList), "%d,%d", &map, &crossReference);
    EnableItem(kCrossReference, map != 0);
    UpdateCaptions();
}

void CListPage::SaveToElement() {
    if (output_ != nullptr) {
        // The folder follows the first comma. With the folder ".\Lst", a stored ".\Old" becomes
        // "0,.\Lst" and "1,.\Old" becomes "1,.\Lst", while "0,.\Lst" already matches and keeps its
        // "0".
        std::string_view stored = AttributeText(output_, key::kOutList);
        const std::size_t comma = stored.find(',');
        if (comma == std::string_view::npos) {
            output_->SetAttribute(key::kOutList, ("0," + folder).c_str());
        } else if (stored.substr(comma + 1) != folder) {
            output_->SetAttribute(key::kOutList, ("1," + folder).c_str());
        }
    }
    if (assembler_ != nullptr) {
        assembler_->SetAttributeInt(key::kList, assemblerListing);
    }
    if (c_ != nullptr) {
        c_->SetAttributeInt(key::kList, compilerListing);
    }
    if (linker_ != nullptr) {
        linker_->SetAttribute(key::kList,
                              (std::to_string(map) + "," + std::to_string(crossReference)).c_str());
    }
}

void CListPage::OnCommand(int id, ControlEvent event) {
    if (event != ControlEvent::Clicked) {
        return;
    }
    switch (id) {
        case kBrowse:
            if (std::optional<std::string> chosen = ChooseProjectFolder(
                    site().DialogWindow(), folder, context_.model.projectFile)) {
                folder = *chosen;
                UpdateCaptions();
                UpdateData(false);
                OnModify();
            }
            return;
        case kAssembler:
            UpdateData(true);
            OnModify();
            return;
        case kCompiler:
        case kCrossReference:
            OnModify();
            return;
        case kMap:
            // The member must take the new state of the box first, because it decides whether the
            // cross reference box is enabled.
            UpdateData(true);
            EnableItem(kCrossReference, map != 0);
            OnModify();
            return;
        default:
            return;
    }
}

// The attributes are written directly and then read back by LoadFromElement, so the literals
// written below must agree with the members set here.
void CListPage::RestoreDefaults() {
    constexpr const char* kDefaultFolder = ".\\DebugRel";
    assemblerListing = 1;
    compilerListing = 0;
    map = 1;
    crossReference = 1;
    folder = kDefaultFolder;
    UpdateData(false);
    if (output_ != nullptr) {
        output_->SetAttribute(key::kOutList, (std::string("1,") + kDefaultFolder).c_str());
    }
    if (assembler_ != nullptr) {
        assembler_->SetAttributeInt(key::kList, 1);
    }
    if (c_ != nullptr) {
        c_->SetAttributeInt(key::kList, 0);
    }
    if (linker_ != nullptr) {
        linker_->SetAttribute(key::kList, "1,1");
    }
    OnModify();
    LoadFromElement();
    UpdateData(false);
}
