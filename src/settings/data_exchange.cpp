/*
 * Copies one value per call between a control and a member, with the direction given at
 * construction deciding which side is overwritten.
 */
#include "settings/data_exchange.h"

void DataExchange::Text(int id, std::string& member) {
    if (ToMembers()) {
        member = controls_.Text(id);
    } else {
        controls_.SetText(id, member);
    }
}

void DataExchange::Check(int id, int& member) {
    if (ToMembers()) {
        member = controls_.Check(id);
    } else {
        controls_.SetCheck(id, member);
    }
}

void DataExchange::Radio(std::initializer_list<int> ids, int& member) {
    int index = 0;
    if (ToMembers()) {
        // Stays -1 when no button is checked; otherwise the first checked one counts, so the
        // second id gives 1.
        member = -1;
        for (int id : ids) {
            if (controls_.Check(id) == kChecked) {
                member = index;
                break;
            }
            ++index;
        }
        return;
    }
    for (int id : ids) {
        // Every button is set, so a member of -1 clears the whole group.
        controls_.SetCheck(id, index == member ? kChecked : kUnchecked);
        ++index;
    }
}

void DataExchange::Selection(int id, int& member) {
    if (ToMembers()) {
        member = controls_.Selection(id);
    } else {
        controls_.SetSelection(id, member);
    }
}
