// Moving values between a dialog's controls and the members of its logic, in one direction per
// pass: a dialog lists each member with its control once, in DoDataExchange, and the same list
// serves both directions.
#pragma once

#include <initializer_list>
#include <string>

#include "settings/controls.h"

class DataExchange {
public:
    enum class Direction { ToControls, ToMembers };

    DataExchange(Controls& controls, Direction direction)
        : controls_(controls), direction_(direction) {}

    bool ToMembers() const { return direction_ == Direction::ToMembers; }

    // An edit's text.
    void Text(int id, std::string& member);
    // A check box: 0, 1, or 2 for a three-state box left undetermined.
    void Check(int id, int& member);
    // A group of radio buttons: the index of the checked one among ids, -1 when none is checked.
    void Radio(std::initializer_list<int> ids, int& member);
    // The chosen entry of a combo box or list box, -1 for none.
    void Selection(int id, int& member);

private:
    Controls& controls_;
    Direction direction_;
};
