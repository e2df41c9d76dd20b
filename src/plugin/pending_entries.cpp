// Entries whose work lives in subsystems that are not part of the plug-in yet. Each answers as it
// does when it refuses: the host sees "nothing done".
#include "plugin/entries.h"

int ShowSettings(ProjectElement* element) {
    (void)element;
    return -1;
}
