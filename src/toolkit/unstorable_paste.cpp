#include "toolkit/unstorable_paste.h"

#include <string>

#include "toolkit/window_controls.h"

namespace toolkit {

namespace {

bool IsEdit(HWND window) {
    char name[16] = "";
    return GetClassNameA(window, name, sizeof name) != 0 && lstrcmpiA(name, "Edit") == 0;
}

std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    if (!OpenClipboard(owner)) {
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = units;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace

void UnstorablePasteGuard::Guard(HWND edit) {
    if (edit == nullptr || !IsEdit(edit)) {
        return;
    }
    auto subclass = std::make_unique<WindowSubclass>();
    WindowSubclass* self = subclass.get();
    const bool attached =
        subclass->Attach(edit, [self, edit](UINT message, WPARAM wParam, LPARAM lParam) {
            if (message != WM_PASTE || (GetWindowLongA(edit, GWL_STYLE) & ES_READONLY) != 0) {
                return self->Next(message, wParam, lParam);
            }
            std::vector<std::uint32_t> refused;
            const std::string storable = StorableText(ClipboardText(edit), refused);
            if (refused.empty()) {
                return self->Next(message, wParam, lParam);
            }
            SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(storable.c_str()));
            ShowUnstorableTextMessage(refused, GetParent(edit));
            return LRESULT{0};
        });
    if (attached) {
        edits_.push_back(std::move(subclass));
    }
}

void UnstorablePasteGuard::GuardEdits(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        Guard(child);
    }
}

}  // namespace toolkit
