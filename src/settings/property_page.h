// The base of every settings page: how a page moves data between its controls and its section
// element as the sheet's toolkit activates, leaves and applies it.
//
// The toolkit calls, in this order: OnInitDialog at the first activation, then OnSetActive
// (LoadFromElement, then the members into the controls); on leaving, OnKillActive (when modified,
// the controls into the members, then SaveToElement); on Apply or OK, OnKillActive of the current
// page and OnApply of every page created so far, and after Apply OnSetActive of the current page
// again, which an apply of a modified page makes skip its reload once.
#pragma once

#include <string>

#include "settings/dialog_logic.h"

// Where a page lives in its sheet.
class PageSite : public DialogSite {
public:
    // The toolkit's modified state of the page: enables the sheet's Apply button.
    virtual void SetPageModified() = 0;
    // Sends the settings-applied message to the sheet; the sheet has handled it on return.
    virtual void SendSettingsApplied() = 0;
};

class CVexaPropertyPage : public DialogLogic {
public:
    explicit CVexaPropertyPage(int templateId) : templateId_(templateId) {}

    int TemplateId() const { return templateId_; }
    void AttachPage(PageSite* site) {
        pageSite_ = site;
        Attach(site);
    }

    virtual bool OnSetActive();
    virtual bool OnKillActive();
    virtual bool OnApply();

    // Members into the page's section element, and back.
    virtual void SaveToElement();
    virtual void LoadFromElement();
    // The sheet's default-values button while the page is active.
    virtual void RestoreDefaults();

    // The user changed something: the page is modified from now on.
    void OnModify();

    // True when every character of text is an ASCII letter or digit, white space or "_". Otherwise
    // every character that is not is removed, one input-error message naming them shown, the
    // members put into the controls, and the result is false.
    bool CheckSymbolText(std::string& text);

    int m_bModified = 0;
    int m_bApplied = 0;

protected:
    // Sends the settings-applied message to the sheet, as an apply does.
    void SendSettingsAppliedToSheet();

private:
    int templateId_;
    PageSite* pageSite_ = nullptr;
};
