/*
 * Runs the editing of a list as a small state machine: at most one item is open at a time, and -1
 * in edited_ or current_ means none. User actions end in BeginEdit, CommitEdit or one of the
 * moving and deleting methods, which change the items first and tell the view afterwards. Taking a
 * text goes from CommitEdit through the overridable OnEndEdit to EndEdit, which closes the editor
 * before it touches the items. Moving, deleting or selecting commits an open edit first, and that
 * commit may itself remove an item and shift the indices.
 */
#include "settings/list_box_ex.h"

#include <algorithm>

InPlaceEditorPlace PlaceInPlaceEditor(const ListRect& item, bool withButton) {
    constexpr int kInset = 5;
    constexpr int kButtonWidth = 25;
    constexpr int kGrowth = 2;
    InPlaceEditorPlace place;
    // For an item from (0, 20) to (200, 36) with a button, the editor spans 5 to 170 across and 18
    // to 38 down, and the button takes 170 to 195.
    place.editor = {item.left + kInset, item.top - kGrowth,
                    item.right - kInset - (withButton ? kButtonWidth : 0), item.bottom + kGrowth};
    if (withButton) {
        place.button = {place.editor.right, place.editor.top, item.right - kInset,
                        place.editor.bottom};
    }
    return place;
}

void CListBoxEx::ItemsChanged() {
    if (view_ != nullptr) {
        view_->ItemsChanged();
    }
}

void CListBoxEx::SelectionChanged() {
    if (view_ != nullptr) {
        view_->SelectionChanged();
    }
}

void CListBoxEx::CloseEditor() {
    // The state is cleared before the view is told, so a loss of focus reported while the editor
    // is being hidden finds no open edit and does not commit again. The editor's text is kept,
    // because EndEdit still needs it.
    edited_ = -1;
    editedIsNew_ = false;
    if (view_ != nullptr) {
        view_->EditorClosed();
    }
}

void CListBoxEx::SetItems(const std::vector<std::string>& texts) {
    if (Editing()) {
        CloseEditor();
    }
    items_ = texts;
    current_ = items_.empty() ? -1 : 0;
    ItemsChanged();
}

void CListBoxEx::AppendItem(std::string text) {
    items_.push_back(std::move(text));
    if (current_ < 0) {
        current_ = 0;
    }
    ItemsChanged();
}

void CListBoxEx::PutEditorText(std::string text) {
    editorText_ = std::move(text);
    if (Editing() && view_ != nullptr) {
        view_->EditorTextPut();
    }
}

bool CListBoxEx::BeginEdit(int index) {
    if (!allowEdit || Editing()) {
        return false;
    }
    if (index == -1) {
        index = current_;
    }
    if (index < 0) {
        return false;
    }
    // Any index past the end appends just one item: with 3 items, index 7 opens the new item 3.
    // CanEdit is not asked here; OnKey and OnDoubleClick ask it before they call.
    editedIsNew_ = index >= Count();
    if (editedIsNew_) {
        items_.push_back({});
        index = Count() - 1;
    }
    current_ = index;
    edited_ = index;
    editorText_ = items_[static_cast<std::size_t>(index)];
    if (editedIsNew_) {
        ItemsChanged();
    } else {
        SelectionChanged();
    }
    if (view_ != nullptr) {
        view_->EditorOpened();
    }
    return true;
}

// Needs a valid index and does not tell the view; callers do that. Of 3 items, erasing the last
// selects item 1, while erasing the first selects the one that moves up into its place.
void CListBoxEx::EraseItem(int index) {
    items_.erase(items_.begin() + index);
    if (items_.empty()) {
        current_ = -1;
    } else {
        current_ = std::min(index, Count() - 1);
    }
}

void CListBoxEx::EndEdit(bool cancelled) {
    if (!Editing()) {
        return;
    }
    // Both values are copied because CloseEditor resets them.
    const int index = edited_;
    const bool created = editedIsNew_;
    CloseEditor();
    if (cancelled ? created : editorText_.empty()) {
        EraseItem(index);
    } else {
        if (!cancelled) {
            items_[static_cast<std::size_t>(index)] = editorText_;
        }
        current_ = index;
    }
    ItemsChanged();
}

bool CListBoxEx::CommitEdit() {
    if (!Editing()) {
        return true;
    }
    const int before = Count();
    // OnEndEdit runs while the edit is still open, so an override can still replace the editor's
    // text. A result of 0 or less turns the commit into a cancel, which removes a newly made item.
    EndEdit(OnEndEdit(edited_, false) <= 0);
    return Count() == before;
}

void CListBoxEx::Select(int index) {
    if (Editing()) {
        const int edited = edited_;
        // If item 1 is emptied and item 3 is then selected, item 1 goes and the item meant is now
        // at index 2.
        if (!CommitEdit() && index > edited) {
            --index;  // the item edited before it went
        }
    }
    if (index < 0 || index >= Count() || index == current_) {
        return;
    }
    current_ = index;
    SelectionChanged();
}

void CListBoxEx::Swap(int a, int b) {
    std::swap(items_[static_cast<std::size_t>(a)], items_[static_cast<std::size_t>(b)]);
    current_ = b;
    ItemsChanged();
}

bool CListBoxEx::MoveUp() {
    // When the commit deleted the edited item, the move stops here; otherwise the neighbour that
    // became current would be moved instead.
    if (!CommitEdit() || current_ <= 0) {
        return false;
    }
    Swap(current_, current_ - 1);
    return true;
}

bool CListBoxEx::MoveDown() {
    if (!CommitEdit() || current_ < 0 || current_ >= Count() - 1) {
        return false;
    }
    Swap(current_, current_ + 1);
    return true;
}

bool CListBoxEx::MoveItem(int from, int to) {
    if (Editing() || from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) {
        return false;
    }
    std::string moved = std::move(items_[static_cast<std::size_t>(from)]);
    items_.erase(items_.begin() + from);
    // The target counts positions after the removal: moving A in A B C D from 0 to 2 gives B C A
    // D.
    items_.insert(items_.begin() + to, std::move(moved));
    current_ = to;
    ItemsChanged();
    return true;
}

bool CListBoxEx::DeleteCurrent() {
    if (!CommitEdit() || current_ < 0) {
        return false;
    }
    EraseItem(current_);
    ItemsChanged();
    return true;
}

bool CListBoxEx::OnKey(int key, bool alt) {
    if (alt) {
        // These keys count as handled even when the item is already at an end and cannot move.
        if (key == kKeyLeft || key == kKeyUp) {
            MoveUp();
            return true;
        }
        if (key == kKeyRight || key == kKeyDown) {
            MoveDown();
            return true;
        }
        return false;
    }
    if (key == kKeyF2) {
        if (current_ >= 0 && CanEdit(current_)) {
            BeginEdit(current_);
        }
        return true;
    }
    if (key == kKeyDelete) {
        DeleteCurrent();
        return true;
    }
    return false;
}

void CListBoxEx::OnDoubleClick(int index) {
    if (index >= 0 && index < Count() && CanEdit(index)) {
        BeginEdit(index);
    }
}

bool CListBoxEx::OnNotification(const InPlaceNotification& notification) {
    if (!Editing()) {
        return true;
    }
    switch (notification.code) {
        case InPlaceNotification::kKey:
            if (notification.key == kKeyEscape) {
                // An override is told of the cancel, but its result has no effect.
                OnEndEdit(edited_, true);
                EndEdit(true);
            } else {
                CommitEdit();
            }
            return true;
        case InPlaceNotification::kBrowseClicked:
            OnBrowse(edited_);
            return false;
        case InPlaceNotification::kFocusLeft:
            // Focus moving to the editor or its button keeps the edit open; otherwise a click on
            // the browse button would commit the text before browsing began.
            if (notification.focusToEditor) {
                return false;
            }
            CommitEdit();
            return true;
        default:
            return false;
    }
}

void CListBoxEx::OnBarCommand(int button) {
    switch (button) {
        case kNew:
            CommitEdit();
            // The count is taken after the commit, which may have deleted an item that was left
            // empty.
            BeginEdit(Count());
            break;
        case kDelete:
            if (Editing()) {
                // The edited item is the selected one; it goes whatever was typed into it.
                const int index = edited_;
                // This path closes the editor without calling OnEndEdit, so an override does not
                // hear of the edit ending.
                CloseEditor();
                EraseItem(index);
                ItemsChanged();
            } else {
                DeleteCurrent();
            }
            break;
        case kMoveUp:
            MoveUp();
            break;
        case kMoveDown:
            MoveDown();
            break;
        default:
            break;
    }
}

bool CListBoxEx::CanEdit(int) {
    return true;
}

int CListBoxEx::OnEndEdit(int, bool) {
    return 1;
}

void CListBoxEx::OnBrowse(int) {}
