#include "ui/target_page_window.h"

namespace ui {

namespace {

constexpr WPARAM kRegionTextLimit = 10;  // "0x" and eight hexadecimal digits

}  // namespace

void TargetPageWindow::OnCreated(HWND dialog) {
    for (const CTargetPage::RegionRow& row : CTargetPage::kRegions) {
        for (int id : {row.start, row.length}) {
            SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kRegionTextLimit, 0);
        }
    }
}

}  // namespace ui
