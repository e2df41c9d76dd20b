// Registering the window part of a template whose dialogs have logic of one class: the factory
// hands the extension that logic, and gives dialogs with other logic no extension.
#pragma once

#include <memory>

#include "toolkit/window_extension.h"

namespace ui {

template <typename Logic, typename Extension>
void RegisterExtensionFor(int templateId) {
    toolkit::RegisterWindowExtension(
        templateId, [](DialogLogic& logic) -> std::unique_ptr<toolkit::WindowExtension> {
            auto* own = dynamic_cast<Logic*>(&logic);
            return own != nullptr ? std::make_unique<Extension>(*own) : nullptr;
        });
}

}  // namespace ui
