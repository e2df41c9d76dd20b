// The controls of a real dialog window, found by their ids. Edits, static texts and buttons
// take texts; check boxes and radio buttons check states; combo boxes and list boxes entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/controls.h"
#include "toolkit/win32.h"

namespace toolkit {

// The text of a window of this process: a control's contents, a dialog's caption. It is read as
// Unicode and converted without best fit: a character that the system code page lacks becomes
// the code page's default character, never a look-alike.
std::string WindowText(HWND window);

// Where a window lies in the client area of parent (of its own parent or any other window).
RECT RectIn(HWND parent, HWND window);

// The characters of text that the system code page holds, in the code page; the code points of
// the others are added to refused, each once, in order.
std::string StorableText(const std::wstring& text, std::vector<std::uint32_t>& refused);

// Removes from an edit every character that the system code page has no character for, keeps the
// caret after the same text, and gives the code points removed, each once, in order. The edit's
// change notification of the removal reaches its parent as any other.
std::vector<std::uint32_t> RemoveUnstorableText(HWND edit);

// The message naming the refused characters over owner; none when nothing was refused.
void ShowUnstorableTextMessage(const std::vector<std::uint32_t>& refused, HWND owner);

class WindowControls final : public Controls {
public:
    explicit WindowControls(HWND dialog) : dialog_(dialog) {}

    HWND Dialog() const { return dialog_; }
    // True while the logic is putting values into the controls: the notifications that such a
    // change sends (an edit's EN_CHANGE) are not the user's and are not passed on.
    bool Updating() const { return updating_ != 0; }

    bool Exists(int id) const override;
    std::string Text(int id) const override;
    void SetText(int id, const std::string& text) override;
    int Check(int id) const override;
    void SetCheck(int id, int state) override;
    void SetItems(int id, const std::vector<std::string>& items) override;
    int Selection(int id) const override;
    void SetSelection(int id, int index) override;
    void Enable(int id, bool enabled) override;
    bool IsEnabled(int id) const override;
    void SetCaret(int id, int position) override;
    void FocusAndSelectAll(int id) override;

    // Removes from an edit every character that the system code page has no character for, keeps
    // the caret after the same text, and gives the code points removed, each once, in order.
    std::vector<std::uint32_t> RemoveUnstorable(int id);

private:
    HWND Item(int id) const { return GetDlgItem(dialog_, id); }
    bool IsListBox(HWND item) const;

    HWND dialog_;
    int updating_ = 0;
};

}  // namespace toolkit
