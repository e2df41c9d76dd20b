#include "settings/path_list_dialog.h"

#include "settings/path_list_text.h"

CPathListDlg::CPathListDlg(std::string title, std::string pathList, platform::WindowHandle parent,
                           int mode, std::string projectFile)
    : title_(std::move(title)),
      pathList_(std::move(pathList)),
      parent_(parent),
      mode_(mode),
      list_(std::move(projectFile)) {
    list_.SetView(this);
}

bool CPathListDlg::Run(const ModalDialogRunner& dialogs) {
    return RunModalDialog(dialogs, *this, kTemplate, parent_) != -1;
}

bool CPathListDlg::OnInitDialog() {
    // The group box names the list; a title that ends with its colon already gets no second one.
    const bool colon = !title_.empty() && title_.back() == ':';
    SetItemText(kGroupBox, colon ? title_ : title_ + ":");
    // The browsers need the dialog's own window as owner, and it is available here rather than in
    // the constructor.
    list_.SetOwner(site().DialogWindow());
    list_.SetBrowse(mode_ == kBrowseFolders ? CPathListBox::Browse::Folders
                                            : CPathListBox::Browse::Files);
    list_.SetItems(SplitPathList(pathList_));
    return true;
}

void CPathListDlg::OnCommand(int id, ControlEvent event) {
    if (id == kList) {
        if (event == ControlEvent::SelectionChanged) {
            list_.Select(controls().Selection(kList));
        } else if (event == ControlEvent::DoubleClicked) {
            list_.OnDoubleClick(list_.CurrentIndex());
        }
        return;
    }
    DialogLogic::OnCommand(id, event);
}

void CPathListDlg::Close(int result) {
    // An open edit must be committed before the texts are joined, or its text would be missing
    // from the result.
    list_.CommitEdit();
    pathList_ = JoinPathList(list_.Texts());
    site().EndDialog(result);
}

void CPathListDlg::OnOK() {
    Close(platform::kIdOk);
}

void CPathListDlg::OnCancel() {
    Close(platform::kIdCancel);
}

void CPathListDlg::ShowItems() {
    controls().SetItems(kList, list_.Texts());
    // The selection is set after the items because it is an index into them.
    controls().SetSelection(kList, list_.CurrentIndex());
}

void CPathListDlg::ItemsChanged() {
    // list_ has this view from the constructor on, so changes can arrive while no dialog is
    // attached; the controls are not touched then.
    if (!Attached()) {
        return;
    }
    ShowItems();
    pathList_ = JoinPathList(list_.Texts());
    if (windowView_ != nullptr) {
        windowView_->ItemsChanged();
    }
}

void CPathListDlg::SelectionChanged() {
    if (!Attached()) {
        return;
    }
    controls().SetSelection(kList, list_.CurrentIndex());
    if (windowView_ != nullptr) {
        windowView_->SelectionChanged();
    }
}

void CPathListDlg::EditorOpened() {
    if (windowView_ != nullptr) {
        windowView_->EditorOpened();
    }
}

void CPathListDlg::EditorTextPut() {
    if (windowView_ != nullptr) {
        windowView_->EditorTextPut();
    }
}

void CPathListDlg::EditorClosed() {
    if (windowView_ != nullptr) {
        windowView_->EditorClosed();
    }
}
