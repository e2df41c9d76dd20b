/*
 * Turns the listed check boxes of a dialog into three-state ones when the dialog is created.
 * MakeThreeStateChecks decides by the page's logic whether this applies and returns null
 * otherwise, so the boxes keep the template's style.
 */
#include "ui/three_state_checks.h"

#include <vector>

#include "settings/source_param_page.h"

namespace ui {

namespace {

class ThreeStateChecks final : public toolkit::WindowExtension {
public:
    explicit ThreeStateChecks(std::span<const int> checks)
        : checks_(checks.begin(), checks.end()) {}

    void OnCreated(HWND dialog) override {
        for (int id : checks_) {
            HWND check = GetDlgItem(dialog, id);
            if (check == nullptr) {
                continue;
            }
            const LONG_PTR style = GetWindowLongPtrA(check, GWL_STYLE);
            // BM_SETSTYLE takes the button styles, which are the low word. The type bits are
            // replaced and the rest kept: 0x50010003 (BS_AUTOCHECKBOX) becomes 0x0006
            // (BS_AUTO3STATE).
            const WPARAM three =
                (static_cast<WPARAM>(style) & 0xFFFF & ~BS_TYPEMASK) | BS_AUTO3STATE;
            SendMessageA(check, BM_SETSTYLE, three, TRUE);
        }
    }

private:
    std::vector<int> checks_;
};

}  // namespace

std::unique_ptr<toolkit::WindowExtension> MakeThreeStateChecks(DialogLogic& logic,
                                                               std::span<const int> checks) {
    auto* page = dynamic_cast<CSourceParamPage*>(&logic);
    if (page == nullptr || !page->ThreeStateChecks()) {
        return nullptr;
    }
    return std::make_unique<ThreeStateChecks>(checks);
}

}  // namespace ui
