#include "builder/output_folder.h"

#include "platform/character_scan.h"

void MakeOutputFolder(BuildContext& context, const std::string& folder) {
    if (context.disk.Exists(folder)) {
        return;
    }
    const platform::Result<void> made = context.disk.MakeFolder(folder);
    if (!made) {
        // The folder is named without the separator that ends it.
        const bool separator = platform::EndsWithCharacter(folder, '\\');
        const std::string name = separator ? folder.substr(0, folder.size() - 1) : folder;
        context.host.OutputText("cannot make folder " + name + ": " + made.Why() + "\r\n");
    }
}
