#include "toolkit/window_extension.h"

namespace toolkit {

void WindowExtensions::Register(int templateId, WindowExtensionFactory factory) {
    if (factory) {
        factories_[templateId] = std::move(factory);
    } else {
        factories_.erase(templateId);
    }
}

std::unique_ptr<WindowExtension> WindowExtensions::Make(int templateId, DialogLogic& logic) const {
    auto found = factories_.find(templateId);
    return found != factories_.end() ? found->second(logic, *this) : nullptr;
}

}  // namespace toolkit
