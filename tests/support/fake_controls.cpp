#include "support/fake_controls.h"

FakeControls::FakeControls(std::initializer_list<int> ids) : anyId_(false) {
    for (int id : ids) {
        Declare(id);
    }
}

void FakeControls::Declare(int id) {
    // Declaring an id again leaves the existing control and its state alone.
    controls_.try_emplace(id);
}

const FakeControls::Control* FakeControls::Find(int id) const {
    if (anyId_) {
        // Creates a control with default values if there is none, which a const method can do
        // because the map is mutable. Map nodes do not move, so earlier pointers stay valid.
        return &controls_[id];
    }
    auto found = controls_.find(id);
    return found != controls_.end() ? &found->second : nullptr;
}

FakeControls::Control* FakeControls::Find(int id) {
    // Casting const away is sound because this overload is called on an object that is not const.
    return const_cast<Control*>(static_cast<const FakeControls*>(this)->Find(id));
}

bool FakeControls::Exists(int id) const {
    return Find(id) != nullptr;
}

std::string FakeControls::Text(int id) const {
    const Control* control = Find(id);
    return control != nullptr ? control->text : std::string();
}

void FakeControls::SetText(int id, const std::string& text) {
    if (Control* control = Find(id)) {
        control->text = text;
    }
}

int FakeControls::Check(int id) const {
    const Control* control = Find(id);
    return control != nullptr ? control->check : kUnchecked;
}

void FakeControls::SetCheck(int id, int state) {
    if (Control* control = Find(id)) {
        control->check = state;
    }
}

void FakeControls::SetItems(int id, const std::vector<std::string>& items) {
    if (Control* control = Find(id)) {
        control->items = items;
        // An index into the old entries could lie beyond the new ones.
        control->selection = -1;
    }
}

int FakeControls::Selection(int id) const {
    const Control* control = Find(id);
    return control != nullptr ? control->selection : -1;
}

void FakeControls::SetSelection(int id, int index) {
    if (Control* control = Find(id)) {
        // As a combo box does: an index outside the entries selects nothing.
        control->selection =
            index >= 0 && index < static_cast<int>(control->items.size()) ? index : -1;
    }
}

void FakeControls::Enable(int id, bool enabled) {
    if (Control* control = Find(id)) {
        control->enabled = enabled;
    }
}

bool FakeControls::IsEnabled(int id) const {
    const Control* control = Find(id);
    return control != nullptr && control->enabled;
}

void FakeControls::SetCaret(int id, int position) {
    if (Control* control = Find(id)) {
        control->caret = position;
    }
}

void FakeControls::FocusWholeText(int id) {
    if (Find(id) != nullptr) {
        focused_ = id;
    }
}

const std::vector<std::string>& FakeControls::Items(int id) const {
    // Static, because the caller receives a reference that must outlive this call.
    static const std::vector<std::string> kNone;
    const Control* control = Find(id);
    return control != nullptr ? control->items : kNone;
}

std::string FakeControls::SelectedText(int id) const {
    const Control* control = Find(id);
    if (control == nullptr || control->selection < 0) {
        return {};
    }
    // The index is in range: SetSelection bounds it and SetItems resets it.
    return control->items[static_cast<std::size_t>(control->selection)];
}

int FakeControls::Caret(int id) const {
    const Control* control = Find(id);
    return control != nullptr ? control->caret : 0;
}
