// Message boxes, the common file dialogs and the shell's folder browser, each answered by the
// test hook when one is set.

// <windows.h> comes first: the headers of the dialogs and the shell build on it.
#include "platform/win32/win32.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "platform/character_scan.h"
#include "platform/dialog_support.h"
#include "platform/platform.h"
#include "platform/win32/file_filter.h"

namespace platform {

namespace {

// Room for the chosen path of a file dialog, far above the longest path the system gives.
constexpr DWORD kFileBuffer = 32768;

// The files of an open dialog's buffer: one full path, or with several chosen the folder and then
// each name, every one ended by a zero and the list by two.
std::vector<std::string> ChosenFiles(const std::vector<char>& buffer) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at < buffer.size() && buffer[at] != '\0';) {
        std::string part(&buffer[at]);
        at += part.size() + 1;
        parts.push_back(std::move(part));
    }
    if (parts.size() <= 1) {
        return parts;
    }
    std::string folder = parts.front();
    if (!EndsWithCharacter(folder, '\\')) {
        folder += '\\';
    }
    std::vector<std::string> files;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        files.push_back(folder + parts[i]);
    }
    return files;
}

std::vector<std::string> RunFileDialog(const DialogRequest& request) {
    const std::string filter = win32::NulSeparatedFilter(request.filter);
    std::vector<char> file(kFileBuffer, '\0');
    std::string folder;
    if (IsFolder(request.initialPath)) {
        folder = request.initialPath;
    } else if (request.initialPath.size() < file.size() && !win32::HasZero(request.initialPath)) {
        request.initialPath.copy(file.data(), request.initialPath.size());
    }

    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = static_cast<HWND>(request.owner);
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.data();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
    dialog.lpstrDefExt =
        request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    // The dialog would otherwise move the process's current folder, which relative paths of the
    // project depend on.
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (request.mustExist) {
        dialog.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    }
    if (request.hideReadOnly) {
        dialog.Flags |= OFN_HIDEREADONLY;
    }
    if (request.multiSelect && request.kind == DialogRequest::Kind::OpenFile) {
        dialog.Flags |= OFN_ALLOWMULTISELECT;
    }
    const bool chosen = request.kind == DialogRequest::Kind::SaveFile ? GetSaveFileNameA(&dialog)
                                                                      : GetOpenFileNameA(&dialog);
    if (!chosen) {
        return {};
    }
    if (!(dialog.Flags & OFN_ALLOWMULTISELECT)) {
        return {std::string(file.data())};
    }
    return ChosenFiles(file);
}

// The tree control of the folder browser, wherever the dialog keeps it.
BOOL CALLBACK FindTree(HWND window, LPARAM found) {
    char name[32];
    if (GetClassNameA(window, name, sizeof name) > 0 && lstrcmpiA(name, WC_TREEVIEWA) == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// The status line shows the selected folder's path, or the tree item's text for a folder without
// one (the desktop, the computer).
void ShowSelection(HWND dialog, LPCITEMIDLIST selection) {
    char text[MAX_PATH] = "";
    if (selection == nullptr || !SHGetPathFromIDListA(selection, text)) {
        text[0] = '\0';
        HWND tree = nullptr;
        EnumChildWindows(dialog, FindTree, reinterpret_cast<LPARAM>(&tree));
        HTREEITEM item = tree != nullptr ? TreeView_GetSelection(tree) : nullptr;
        if (item != nullptr) {
            TVITEMA query{};
            query.mask = TVIF_TEXT;
            query.hItem = item;
            query.pszText = text;
            query.cchTextMax = sizeof text;
            SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
            text[sizeof text - 1] = '\0';
        }
    }
    SendMessageA(dialog, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(text));
}

int CALLBACK BrowseEvent(HWND dialog, UINT event, LPARAM detail, LPARAM start) {
    if (event == BFFM_INITIALIZED) {
        const auto* folder = reinterpret_cast<const std::string*>(start);
        if (!folder->empty()) {
            SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE,
                         reinterpret_cast<LPARAM>(folder->c_str()));
        }
    } else if (event == BFFM_SELCHANGED) {
        ShowSelection(dialog, reinterpret_cast<LPCITEMIDLIST>(detail));
    }
    return 0;
}

std::optional<std::string> RunFolderBrowser(const DialogRequest& request) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    char name[MAX_PATH] = "";
    const std::string start = win32::HasZero(request.initialPath) ? "" : request.initialPath;
    BROWSEINFOA browse{};
    browse.hwndOwner = static_cast<HWND>(request.owner);
    browse.pidlRoot = nullptr;  // the desktop
    browse.pszDisplayName = name;
    browse.lpszTitle = request.title.c_str();
    browse.ulFlags = BIF_STATUSTEXT;
    browse.lpfn = BrowseEvent;
    browse.lParam = reinterpret_cast<LPARAM>(&start);
    std::optional<std::string> chosen;
    if (LPITEMIDLIST selection = SHBrowseForFolderA(&browse)) {
        char path[MAX_PATH] = "";
        // A selection without a place in the file system (the computer, the network) is no folder.
        if (SHGetPathFromIDListA(selection, path) && path[0] != '\0') {
            chosen = std::string(path);
        }
        CoTaskMemFree(selection);
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return chosen;
}

}  // namespace

int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned style) {
    const DialogRequest request = MessageBoxRequest(owner, text, caption, style);
    if (auto answer = AskDialogHook(request)) {
        return answer->button;
    }
    if (DialogsOnConsole()) {
        return MessageBoxOnConsole(text, caption, style);
    }
    return MessageBoxA(static_cast<HWND>(owner), text.c_str(), caption.c_str(), style);
}

std::optional<std::string> ChooseFile(const DialogRequest& request) {
    if (auto answer = AskDialogHook(request)) {
        return answer->path;
    }
    if (DialogsOnConsole()) {
        return std::nullopt;
    }
    DialogRequest single = request;
    single.multiSelect = false;
    std::vector<std::string> files = RunFileDialog(single);
    if (files.empty()) {
        return std::nullopt;
    }
    return files.front();
}

std::vector<std::string> ChooseFiles(const DialogRequest& request) {
    if (auto answer = AskDialogHook(request)) {
        return AnsweredFiles(*answer);
    }
    if (DialogsOnConsole()) {
        return {};
    }
    return RunFileDialog(request);
}

std::optional<std::string> ChooseFolder(const DialogRequest& request) {
    if (auto answer = AskDialogHook(request)) {
        return answer->path;
    }
    if (DialogsOnConsole()) {
        return std::nullopt;
    }
    return RunFolderBrowser(request);
}

}  // namespace platform
