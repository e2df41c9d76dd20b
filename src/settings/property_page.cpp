#include "settings/property_page.h"

#include "settings/symbol_text.h"

bool CVexaPropertyPage::OnSetActive() {
    if (m_bApplied == 1) {
        m_bApplied = 0;
        return true;
    }
    LoadFromElement();
    UpdateData(false);
    return true;
}

bool CVexaPropertyPage::OnKillActive() {
    if (m_bModified == 1) {
        UpdateData(true);
        SaveToElement();
    }
    return true;
}

bool CVexaPropertyPage::OnApply() {
    if (m_bModified != 0) {
        m_bApplied = 1;
        SendSettingsAppliedToSheet();
    }
    return true;
}

void CVexaPropertyPage::SendSettingsAppliedToSheet() {
    if (pageSite_ != nullptr) {
        pageSite_->SendSettingsApplied();
    }
}

void CVexaPropertyPage::SaveToElement() {}

void CVexaPropertyPage::LoadFromElement() {}

void CVexaPropertyPage::RestoreDefaults() {}

void CVexaPropertyPage::OnModify() {
    if (pageSite_ != nullptr) {
        pageSite_->SetPageModified();
    }
    // Set even without a site; leaving the page does not clear it, so each later leave saves
    // again.
    m_bModified = 1;
}

bool CVexaPropertyPage::CheckSymbolText(std::string& text) {
    const std::vector<std::string> refused = RemoveNonSymbolCharacters(text);
    if (refused.empty()) {
        return true;
    }
    ShowMessage(SymbolTextMessage(refused));
    UpdateData(false);
    return false;
}
