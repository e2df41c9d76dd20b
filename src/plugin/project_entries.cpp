// The entries through which the host tells the plug-in about its project: start-up, new
// elements, the opened project and its active configuration, and changes of the tree.
#include "config/project_events.h"
#include "plugin/application.h"
#include "plugin/entries.h"
#include "toolchain/toolchain_setup.h"

int Init(HostInfo* info) {
    if (info == nullptr) {
        return 0;
    }
    CVexaGccSettingApp& app = TheApp();
    // Makes the next OpenProject scan the lists again, even if a project was opened before this
    // Init.
    app.firstOpen = 1;
    app.hostInfo = *info;
    return SetupToolchain(app.config, info);
}

void ElementCreated(ProjectElement* element) {
    CVexaGccSettingApp& app = TheApp();
    SetUpNewElement(app.host, app.config, app.disk, element);
}

void OpenProject(ProjectElement* root, const char* activeConfiguration) {
    if (root == nullptr || activeConfiguration == nullptr) {
        return;
    }
    CVexaGccSettingApp& app = TheApp();
    // The flag is read before it is cleared, so after an Init the first accepted call scans and
    // later ones do not. A call refused above for a null argument leaves it at 1 and does not use
    // up the scan.
    const bool scanLists = app.firstOpen == 1;
    app.firstOpen = 0;
    OpenActiveConfiguration(app.config, app.disk, app.build.headers, root, activeConfiguration,
                            scanLists);
}

// The operation decides what arg points at: an element for the name and removal cases, a
// configuration's text for the other two.
std::uintptr_t ElementNotify(int op, void* arg) {
    CVexaGccSettingApp& app = TheApp();
    switch (op) {
        case kNotifyElementName:
            // The result is the address of the element's own text, not of a copy, so it holds only
            // while that name is neither changed nor destroyed.
            return arg != nullptr ? reinterpret_cast<std::uintptr_t>(
                                        static_cast<ProjectElement*>(arg)->name.c_str())
                                  : 0;
        case kNotifyElementRemoved:
            ForgetElement(app.host, app.config, static_cast<ProjectElement*>(arg));
            return 0;
        case kNotifyActivated:
            if (arg != nullptr) {
                app.config.activeConfiguration = static_cast<const char*>(arg);
            }
            return 0;
        case kNotifyRenamed:
            RenameConfiguration(app.host, app.config, app.disk, static_cast<const char*>(arg));
            return 0;
        default:
            return 0;
    }
}
