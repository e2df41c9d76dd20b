#include "settings/source_param_page.h"

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "settings/page_exchange.h"
#include "settings/path_list_dialog.h"

CSourceParamPage::CSourceParamPage(int templateId, const Ids& ids, const char* modifiedKey,
                                   SettingsContext& context, const Elements& elements)
    : CVexaPropertyPage(templateId),
      ids_(ids),
      modifiedKey_(modifiedKey),
      context_(context),
      elements_(elements),
      ownsCopies_(!elements.projectLevel) {}

// Frees the two clones that FileLevelElements made. The owner and element pointers belong to the
// project and are left alone at either level.
CSourceParamPage::~CSourceParamPage() {
    if (ownsCopies_) {
        ProjectElement::Delete(elements_.context);
        ProjectElement::Delete(elements_.section);
    }
}

bool CSourceParamPage::FileLevelElements(ProjectElement* element, const char* sectionName,
                                         std::string objectName, Elements& elements) {
    // A null element and a missing section end the same way: false, with elements untouched.
    ProjectElement* stored = element != nullptr ? element->FindChild(sectionName) : nullptr;
    if (stored == nullptr) {
        return false;
    }
    ProjectElement* context = element->Clone();
    ProjectElement* section = stored->Clone();
    // When only one clone succeeded it must be released here, because elements is not filled in
    // and no page will come to own it.
    if (context == nullptr || section == nullptr) {
        ProjectElement::Delete(context);
        ProjectElement::Delete(section);
        return false;
    }
    elements.owner = stored;
    elements.context = context;
    elements.section = section;
    elements.element = element;
    elements.objectName = std::move(objectName);
    elements.projectLevel = false;
    return true;
}

bool CSourceParamPage::OnInitDialog() {
    EnableItem(ids_.undefine, false);
    return CVexaPropertyPage::OnInitDialog();
}

void CSourceParamPage::DoDataExchange(DataExchange& exchange) {
    ExchangeEditText(exchange, controls(), ids_.define, defines);
    ExchangeEditText(exchange, controls(), ids_.includes, includes);
    ExchangeEditText(exchange, controls(), ids_.misc, misc);
    ExchangeEditText(exchange, controls(), ids_.preview, preview);
    ExchangeToolValues(exchange);
}

void CSourceParamPage::ReadTexts() {
    defines = AttributeText(Section(), key::kDefines);
    includes = AttributeText(Section(), key::kIncludes);
    misc = AttributeText(Section(), key::kMisc);
}

void CSourceParamPage::ClearTexts() {
    if (Section() == nullptr) {
        return;
    }
    for (const char* name : {key::kDefines, key::kIncludes, key::kMisc}) {
        Section()->SetAttribute(name, "");
    }
}

void CSourceParamPage::RefreshPreview() {
    preview = BuildPreview();
    // Overwrites all controls from the members, so a handler has to call UpdateData(true) first or
    // text just typed would be lost.
    UpdateData(false);
}

void CSourceParamPage::WriteValue(const char* key, const std::string& value) {
    if (Section() == nullptr) {
        return;
    }
    Section()->SetAttribute(key, value.c_str());
    RefreshPreview();
    OnModify();
    sectionModified_ = true;
    context_.session.bSettingsChanged = 1;
}

void CSourceParamPage::MarkRestored() {
    OnModify();
    sectionModified_ = true;
    context_.session.bSettingsChanged = 1;
    LoadFromElement();
}

void CSourceParamPage::OnDefineChanged() {
    UpdateData(true);
    // The refused characters are removed, all of them under one message, and the corrected text
    // put back into the edit.
    if (!CheckSymbolText(defines)) {
        MoveCaretToEnd(ids_.define, static_cast<int>(defines.size()));
    }
    WriteValue(key::kDefines, defines);
}

void CSourceParamPage::EditIncludes() {
    UpdateData(true);
    CPathListDlg editor(kIncludeEditorTitle, includes, site().DialogWindow(),
                        CPathListDlg::kBrowseFolders, context_.model.projectFile);
    if (!editor.Run(context_.session.modalDialogs) || editor.PathList() == includes) {
        return;
    }
    includes = editor.PathList();
    WriteValue(key::kIncludes, includes);
}

void CSourceParamPage::OnCommand(int id, ControlEvent event) {
    if (id == ids_.define && event == ControlEvent::TextChanged) {
        OnDefineChanged();
    } else if (id == ids_.misc && event == ControlEvent::TextChanged) {
        UpdateData(true);
        WriteValue(key::kMisc, misc);
    } else if (id == ids_.includeButton && event == ControlEvent::Clicked) {
        EditIncludes();
    } else {
        OnToolCommand(id, event);
    }
}

bool CSourceParamPage::OnApply() {
    if (!elements_.projectLevel && elements_.owner != nullptr && Section() != nullptr) {
        context_.host.UpdateElement(elements_.owner, Section());
    }
    // Nothing in this class clears sectionModified_, so after one edit each later apply sets the
    // flag again.
    if (sectionModified_) {
        if (elements_.projectLevel) {
            if (elements_.owner != nullptr) {
                elements_.owner->SetAttributeInt(modifiedKey_, 1);
            }
        } else {
            // The file or group itself, not the page's copy of it: the build reads the flag there.
            ChangeThroughCopy(context_.host, elements_.element, [this](ProjectElement& copy) {
                copy.SetAttributeInt(modifiedKey_, 1);
            });
        }
    }
    return CVexaPropertyPage::OnApply();
}
