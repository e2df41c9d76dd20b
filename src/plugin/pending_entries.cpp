// Entries whose work lives in other subsystems that are not part of the plug-in yet. Each
// answers as it does when it refuses: the host sees "nothing done".
#include "plugin/entries.h"

int ShowSettings(ProjectElement* element) {
    (void)element;
    return -1;
}

int BuildProject(int rebuild) {
    (void)rebuild;
    return 0;
}

int CompileFile(ProjectElement* file) {
    (void)file;
    return 0;
}

void RemoveOutputs() {}

int GetDebugParameters(void* record) {
    (void)record;
    return 0;
}
