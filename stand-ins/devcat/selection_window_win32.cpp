// The catalogue's selection window: a tree of vendors and their devices, and the properties of
// the chosen device beside it. Choosing a device in the tree makes it the current selection.
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>

#include "device_table.h"
#include "selection.h"

namespace {

constexpr const char* kClassName = "VexaDeviceCatalogue";
constexpr int kTree = 100;
constexpr int kProperties = 101;
constexpr int kHint = 102;

// Appends an item below parent. TVIF_PARAM makes the tree keep device with the item, and
// TVN_SELCHANGED gives it back; zero marks a vendor.
HTREEITEM AddItem(HWND tree, HTREEITEM parent, const char* text, LPARAM device) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(text);
    insert.item.lParam = device;
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

// Rebuilds the property list. Clearing comes before the null test, so no device means an empty
// list.
void ShowProperties(HWND window, const DeviceRecord* device) {
    HWND list = GetDlgItem(window, kProperties);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    if (device == nullptr) {
        return;
    }
    auto add = [list](const std::string& line) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    };
    add(std::string("器件: ") + device->name);
    add(std::string("厂商: ") + device->vendor);
    // A property of several items ("CPU=CLOCK(..) CPUTYPE(..) ...") shows one item per line.
    for (const char* const* property = device->properties; *property != nullptr; ++property) {
        const std::string text = *property;
        std::size_t start = 0;
        bool first = true;
        // Splits at spaces: "CPU=CLOCK(48000000) CPUTYPE(Z3)" gives the line "CPU=CLOCK(48000000)"
        // and below it an indented "CPUTYPE(Z3)". Two spaces in a row yield an empty piece, which
        // is dropped.
        while (start < text.size()) {
            const std::size_t end = text.find(' ', start);
            const std::string item =
                text.substr(start, end == std::string::npos ? end : end - start);
            if (!item.empty()) {
                add(first ? item : "        " + item);
                first = false;
            }
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
    }
}

// The vendors with their devices, each device's item holding its index + 1; the device named
// preselected.
void FillTree(HWND tree, const char* vendor, const char* device) {
    HTREEITEM chosen = nullptr;
    std::string current;
    HTREEITEM vendorItem = nullptr;
    for (std::size_t i = 0; i < kDeviceCount; ++i) {
        // A vendor item starts when the vendor differs from the previous record's, so a vendor's
        // devices have to stand together in kDevices; otherwise the vendor would appear twice.
        if (vendorItem == nullptr || current != kDevices[i].vendor) {
            current = kDevices[i].vendor;
            vendorItem = AddItem(tree, TVI_ROOT, kDevices[i].vendor, 0);
        }
        // The offset keeps zero free for vendors: the first device is stored as 1 and read back as
        // kDevices[0].
        HTREEITEM item = AddItem(tree, vendorItem, kDevices[i].name, static_cast<LPARAM>(i + 1));
        // With a null or empty vendor the device name alone decides; the first match wins.
        const bool sameVendor =
            vendor == nullptr || *vendor == '\0' || std::strcmp(vendor, kDevices[i].vendor) == 0;
        if (chosen == nullptr && device != nullptr && sameVendor &&
            std::strcmp(device, kDevices[i].name) == 0) {
            chosen = item;
        }
        // Comes after the insertion, since an item without children cannot be expanded.
        SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(vendorItem));
    }
    if (chosen != nullptr) {
        // Setting the caret sends TVN_SELCHANGED to the window, which selects the device and fills
        // the property list; that list must exist by now.
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(chosen));
    }
}

void Layout(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const int margin = 8;
    const int hint = 20;
    // The tree takes two fifths of the width left after three margins: a width of 424 gives (424 -
    // 24) * 2 / 5 = 160, and the property list gets 424 - 24 - 160 = 240.
    const int treeWidth = (width - 3 * margin) * 2 / 5;
    MoveWindow(GetDlgItem(window, kHint), margin, margin, width - 2 * margin, hint - 4, TRUE);
    MoveWindow(GetDlgItem(window, kTree), margin, margin + hint, treeWidth,
               height - 2 * margin - hint, TRUE);
    MoveWindow(GetDlgItem(window, kProperties), 2 * margin + treeWidth, margin + hint,
               width - 3 * margin - treeWidth, height - 2 * margin - hint, TRUE);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            Layout(window);
            return 0;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->idFrom == kTree && header->code == TVN_SELCHANGEDA) {
                const auto* change = reinterpret_cast<const NMTREEVIEWA*>(lParam);
                const LPARAM device = change->itemNew.lParam;
                // A vendor item carries 0: the selection stays as it is, and its properties are
                // shown.
                if (device > 0) {
                    Select(&kDevices[device - 1]);
                }
                ShowProperties(window, device > 0 ? &kDevices[device - 1] : CurrentSelection());
            }
            return 0;
        }
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Finds the module that contains this code from the address of one of its functions;
// GetModuleHandle(nullptr) would give the process's executable even when the code runs in a DLL.
// The reference count is left alone, so there is nothing to release.
HINSTANCE Module() {
    HMODULE module = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&WindowProcedure), &module);
    return module;
}

// The window class, registered by each load of the library and unregistered when it is unloaded
// (DllMain): the system keeps a library's classes after it is gone, and a class left by an
// earlier load, whose procedure lay in code no longer there, would make this load's registration
// fail. A class that is still found (an unload that could not unregister it, with a window of it
// open) is replaced once the last window is gone.
bool RegisterOnce() {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = WindowProcedure;
        windowClass.hInstance = Module();
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kClassName;
        if (RegisterClassA(&windowClass) != 0) {
            return true;
        }
        return GetLastError() == ERROR_CLASS_ALREADY_EXISTS &&
               UnregisterClassA(kClassName, windowClass.hInstance) &&
               RegisterClassA(&windowClass) != 0;
    }();
    return registered;
}

}  // namespace

// Unloaded by FreeLibrary (reserved is null then; at the end of the process nothing is left to
// tidy): the class goes with the code of its procedure.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        UnregisterClassA(kClassName, instance);
    }
    return TRUE;
}

void* OpenSelectionWindow(const char* vendor, const char* device, void* parent) {
    if (!RegisterOnce()) {
        return nullptr;
    }
    // Without WS_VISIBLE the window is created hidden, and nothing here shows it; that is left to
    // the caller.
    HWND window = CreateWindowExA(0, kClassName, "器件选择", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 420, 300, static_cast<HWND>(parent),
                                  nullptr, Module(), nullptr);
    if (window == nullptr) {
        return nullptr;
    }
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // The parent's font is preferred; without a parent, or if it reports none, the stock font
    // stays.
    if (HWND owner = static_cast<HWND>(parent)) {
        if (HFONT pageFont = reinterpret_cast<HFONT>(SendMessageA(owner, WM_GETFONT, 0, 0))) {
            font = pageFont;
        }
    }
    // For a child window the menu argument is its id, by which Layout and ShowProperties find it.
    // The children start with no size.
    HWND hint = CreateWindowExA(0, "STATIC", "请从厂商列表中选择器件:", WS_CHILD | WS_VISIBLE, 0, 0,
                                0, 0, window, reinterpret_cast<HMENU>(kHint), Module(), nullptr);
    HWND tree =
        CreateWindowExA(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                            TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                        0, 0, 0, 0, window, reinterpret_cast<HMENU>(kTree), Module(), nullptr);
    HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 0,
                                0, window, reinterpret_cast<HMENU>(kProperties), Module(), nullptr);
    for (HWND child : {hint, tree, list}) {
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    // The children have to exist before these calls: Layout gives them their sizes, and FillTree
    // may set off the notification that fills the list. The last call shows the current selection
    // even when FillTree chose no item.
    Layout(window);
    FillTree(tree, vendor, device);
    ShowProperties(window, CurrentSelection());
    return window;
}
