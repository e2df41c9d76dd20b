// The controls of a dialog or page as its logic sees them: read and set by their ids. The window
// toolkit implements this over real controls; tests use a set of their own.
#pragma once

#include <string>
#include <vector>

// What a control tells its dialog about.
enum class ControlEvent {
    Clicked,           // a button, check box or radio button was pressed
    TextChanged,       // the text of an edit changed
    SelectionChanged,  // another entry of a combo box or list box was chosen
    DoubleClicked,     // an entry of a list box was double-clicked
};

// The states of a check box; three-state boxes also take the third.
inline constexpr int kUnchecked = 0;
inline constexpr int kChecked = 1;
inline constexpr int kIndeterminate = 2;

class Controls {
public:
    virtual ~Controls() = default;

    // Whether the dialog has a control with this id. Every operation below does nothing (or
    // gives an empty value) for an id without a control.
    virtual bool Exists(int id) const = 0;

    virtual std::string Text(int id) const = 0;
    virtual void SetText(int id, const std::string& text) = 0;

    virtual int Check(int id) const = 0;
    virtual void SetCheck(int id, int state) = 0;

    // The entries of a combo box or list box, and the one chosen (-1 for none).
    virtual void SetItems(int id, const std::vector<std::string>& items) = 0;
    virtual int Selection(int id) const = 0;
    virtual void SetSelection(int id, int index) = 0;

    virtual void Enable(int id, bool enabled) = 0;
    virtual bool IsEnabled(int id) const = 0;

    // Places the caret of an edit at position (no selection) and scrolls it into view.
    virtual void SetCaret(int id, int position) = 0;
    // Gives an edit the focus with its whole text selected, as a field in error is returned to.
    virtual void FocusWholeText(int id) = 0;
};
