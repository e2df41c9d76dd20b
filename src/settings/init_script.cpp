/*
 * Picks a linker or debugger initialisation script through a file dialog and opens it in the host,
 * converting between the project-relative form that is kept and the absolute form needed for
 * opening.
 */
#include "settings/init_script.h"

#include "settings/path_forms.h"

namespace {

constexpr const char* kScriptFilter =
    "Initialization Script (*.init; *.ini)|*.init;*.ini|H-Jtag Init Script (*.hfc)|*.hfc|"
    "All Files (*.*)|*.*||";

}  // namespace

void BrowseForInitScript(const SettingsContext& context, platform::WindowHandle owner,
                         std::string& script) {
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::OpenFile;
    request.owner = owner;
    request.filter = kScriptFilter;
    request.mustExist = true;
    request.hideReadOnly = true;
    if (std::optional<std::string> chosen = platform::ChooseFile(request)) {
        script = *chosen;
    }
    // This stands outside the branch on purpose: after a cancelled dialog it still converts a path
    // that script already held.
    MakeProjectRelative(script, context.model.projectFile);
}

void OpenInitScript(SettingsContext& context, const std::string& script) {
    // Without a script the absolute form would name the project folder itself.
    if (script.empty()) {
        return;
    }
    const std::string path = MakeProjectAbsolute(script, context.model.projectFile);
    // An empty result means that no absolute path could be formed, and the host is then not
    // called.
    if (!path.empty()) {
        context.host.OpenInEditor(path);
    }
}
