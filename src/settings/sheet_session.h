// What one showing of the settings sheet keeps for its pages: the settings command begins it anew
// each time the sheet opens, and the sheet's windows lend it their dialogs while they are shown.
#pragma once

#include "settings/modal_dialog.h"

struct SheetSession {
    // Set by a page when the user changes a setting that needs a rebuild; cleared by the
    // settings command before the sheet opens and read after it has closed.
    int bSettingsChanged = 0;
    // Shows the dialogs that the pages open over themselves; null: none can be shown.
    ModalDialogRunner modalDialogs;
};
