#include "ui/window_extensions.h"

#include "toolkit/window_extension.h"

namespace ui {

void RegisterWindowExtensions() {
    static const bool registered = [] {
        // One toolkit::RegisterWindowExtension(templateId, factory) per template that has one.
        return true;
    }();
    (void)registered;
}

}  // namespace ui
