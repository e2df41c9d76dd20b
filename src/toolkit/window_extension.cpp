/*
 * Keeps one factory per template id and calls it for each extension asked for; an unknown id or an
 * empty factory gives null.
 */
#include "toolkit/window_extension.h"

#include <map>

namespace toolkit {

namespace {

std::map<int, WindowExtensionFactory>& Factories() {
    // Built on first use, so registrations during static initialisation find it ready.
    static std::map<int, WindowExtensionFactory> factories;
    return factories;
}

}  // namespace

void RegisterWindowExtension(int templateId, WindowExtensionFactory factory) {
    Factories()[templateId] = std::move(factory);
}

std::unique_ptr<WindowExtension> MakeWindowExtension(int templateId, DialogLogic& logic) {
    auto found = Factories().find(templateId);
    return found != Factories().end() && found->second ? found->second(logic) : nullptr;
}

}  // namespace toolkit
