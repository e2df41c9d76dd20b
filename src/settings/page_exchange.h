// Data exchange for pages that put their members into the controls after every change the user
// makes, while the user is still typing.
#pragma once

#include <string>

#include "settings/controls.h"
#include "settings/data_exchange.h"

// An edit's text, as DataExchange::Text moves it; an edit that shows the text already is left as
// it is, so that its caret and selection stay where the user has them.
void ExchangeEditText(DataExchange& exchange, Controls& controls, int id, std::string& member);

// The chosen entry of a list, as DataExchange::Selection moves it; a list with nothing chosen (a
// stored value it has no entry for) leaves the member as it is.
void ExchangeChoice(DataExchange& exchange, Controls& controls, int id, int& member);
