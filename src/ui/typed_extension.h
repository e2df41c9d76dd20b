// Registering the window part of a template whose dialogs have logic of one class: the factory
// hands the extension that logic (and the registry, to an extension that makes dialogs of its
// own), and gives dialogs with other logic no extension.
#pragma once

#include <memory>
#include <type_traits>

#include "toolkit/window_extension.h"

namespace ui {

template <typename Logic, typename Extension>
void RegisterExtensionFor(toolkit::WindowExtensions& registry, int templateId) {
    registry.Register(templateId,
                      [](DialogLogic& logic, const toolkit::WindowExtensions& extensions)
                          -> std::unique_ptr<toolkit::WindowExtension> {
                          auto* own = dynamic_cast<Logic*>(&logic);
                          if (own == nullptr) {
                              return nullptr;
                          }
                          if constexpr (std::is_constructible_v<Extension, Logic&,
                                                                const toolkit::WindowExtensions&>) {
                              return std::make_unique<Extension>(*own, extensions);
                          } else {
                              (void)extensions;
                              return std::make_unique<Extension>(*own);
                          }
                      });
}

}  // namespace ui
