// CPathListDlg: the path list editor (template 1080) that the "…" buttons of the compiler,
// assembler and linker pages open. It shows a stored list of paths in a CPathListBox, one entry a
// line, edited in place and browsed for, and gives the list back in the stored form when it
// closes. It has no OK or Cancel button: closing it in any way takes the list, the text of an
// edit still open included.
#pragma once

#include <string>

#include "settings/dialog_logic.h"
#include "settings/modal_dialog.h"
#include "settings/path_list_box.h"

class CPathListDlg final : public DialogLogic, private ListBoxView {
public:
    static constexpr int kTemplate = 1080;
    static constexpr int kGroupBox = 1110;
    static constexpr int kList = 1109;
    // The modes: browse for folders, or (any other value) for files.
    static constexpr int kBrowseFolders = 1;
    static constexpr int kBrowseFiles = 0;

    // pathList is the stored list to edit; paths chosen by browsing are made relative to the
    // folder of projectFile.
    CPathListDlg(std::string title, std::string pathList, platform::WindowHandle parent, int mode,
                 std::string projectFile);

    // Shows the dialog modally over its parent with dialogs; false when it could not be shown (the
    // result is then the list given).
    bool Run(const ModalDialogRunner& dialogs);
    // The list in its stored form, every entry followed by "|".
    const std::string& PathList() const { return pathList_; }
    const std::string& Title() const { return title_; }
    CPathListBox& List() { return list_; }

    // The list's window, told of every change after the dialog's controls (null: none).
    void SetWindowView(ListBoxView* view) { windowView_ = view; }

    bool OnInitDialog() override;
    void OnCommand(int id, ControlEvent event) override;
    // Both close the dialog with the list as it is.
    void OnOK() override;
    void OnCancel() override;

private:
    void Close(int result);
    void ShowItems();
    void ItemsChanged() override;
    void SelectionChanged() override;
    void EditorOpened() override;
    void EditorTextPut() override;
    void EditorClosed() override;

    std::string title_;
    std::string pathList_;
    platform::WindowHandle parent_;
    int mode_;
    CPathListBox list_;
    ListBoxView* windowView_ = nullptr;
};
