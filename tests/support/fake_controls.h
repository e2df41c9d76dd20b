// Controls in memory for the dialogs' logic: each declared id holds a text, a check state, the
// entries of a list and the chosen one, and whether it is enabled. An id that was not declared is
// no control.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "settings/controls.h"

class FakeControls final : public Controls {
public:
    // Controls of every id that is used, as a dialog whose template the test does not describe.
    FakeControls() = default;
    // Only these controls.
    explicit FakeControls(std::initializer_list<int> ids);
    void Declare(int id);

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
    void FocusWholeText(int id) override;

    // What a test reads besides.
    const std::vector<std::string>& Items(int id) const;
    // The text of the chosen entry; empty without one.
    std::string SelectedText(int id) const;
    int Caret(int id) const;
    // The control last given the focus with its whole text selected; 0 for none.
    int Focused() const { return focused_; }

private:
    struct Control {
        std::string text;
        int check = kUnchecked;
        std::vector<std::string> items;
        int selection = -1;
        bool enabled = true;
        int caret = 0;
    };
    const Control* Find(int id) const;
    Control* Find(int id);
    bool anyId_ = true;
    int focused_ = 0;
    mutable std::map<int, Control> controls_;
};
