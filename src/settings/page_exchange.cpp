/*
 * Wraps two exchange calls with a check that skips the transfer when it would disturb the user's
 * typing or overwrite a value without an entry.
 */
#include "settings/page_exchange.h"

void ExchangeEditText(DataExchange& exchange, Controls& controls, int id, std::string& member) {
    if (!exchange.ToMembers() && controls.Exists(id) && controls.Text(id) == member) {
        return;
    }
    exchange.Text(id, member);
}

void ExchangeChoice(DataExchange& exchange, Controls& controls, int id, int& member) {
    if (exchange.ToMembers() && controls.Selection(id) < 0) {
        return;
    }
    exchange.Selection(id, member);
}
