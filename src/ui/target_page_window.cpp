#include "ui/target_page_window.h"

#include "settings/target_page.h"

namespace ui {
namespace {

constexpr WPARAM kRegionTextLimit = 10;  // "0x" and eight hexadecimal digits

class TargetPageWindow : public toolkit::WindowExtension {
public:
    void OnCreated(HWND dialog) override {
        for (const CTargetPage::RegionRow& row : CTargetPage::kRegions) {
            for (int id : {row.start, row.length}) {
                SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kRegionTextLimit, 0);
            }
        }
    }
};

}  // namespace

std::unique_ptr<toolkit::WindowExtension> MakeTargetPageWindow(DialogLogic& logic) {
    (void)logic;
    return std::make_unique<TargetPageWindow>();
}

}  // namespace ui
