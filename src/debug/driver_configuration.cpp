#include "debug/driver_configuration.h"

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "config/text_scan.h"
#include "config/value_checks.h"
#include "debug/fixed_text.h"
#include "platform/character_scan.h"
#include "platform/path_parts.h"
#include "platform/platform.h"

std::string ProjectPathWithConfiguration(std::string_view projectFile,
                                         std::string_view configurationName) {
    const std::string_view extension = platform::ExtensionOf(projectFile);
    if (extension.empty()) {
        return std::string(projectFile);
    }
    return std::string(platform::WithoutExtensionOf(projectFile)) + std::string(configurationName) +
           std::string(extension);
}

int LittleEndianFlag(const ProjectElement* configuration) {
    if (configuration == nullptr) {
        return 0;
    }
    const char* bigEndian = configuration->GetAttribute(key::kBigEndian);
    // A missing attribute means little endian, but a missing configuration gives 0 above.
    return bigEndian == nullptr || TextToInt(bigEndian) == 0 ? 1 : 0;
}

void FillXdiSettingsBlock(XdiSettingsBlock& block, const DriverOperation& operation,
                          std::string_view serverOptions, const std::string& projectPath) {
    CopyToField(block.driverPath, operation.driverPath);
    CopyToField(block.serverOptions, serverOptions);
    block.hostWindow = operation.hostWindow;
    block.device = operation.device;
    // The block keeps only a pointer, so the caller's string must live, unchanged, as long as the
    // block is used.
    block.projectPath = projectPath.c_str();
    block.littleEndian = LittleEndianFlag(operation.configuration);
}

DriverOperationResult RunDriverOperation(const BuildConfig& model, const DriverOperation& operation,
                                         ProjectElement& debugSection) {
    const std::string_view options = AttributeText(&debugSection, key::kServerOptions);
    if (!value_check::ServerOptions(options)) {
        return DriverOperationResult::OptionsTooLong;
    }
    // Only the host folder's copy: a bare file name would be searched along the system's paths.
    std::string folder = model.hostFolder;
    if (folder.empty()) {
        return DriverOperationResult::NoConfigurator;
    }
    if (!platform::EndsWithCharacter(folder, '\\')) {
        folder += '\\';
    }
    platform::LibraryHandle library = platform::OpenLibrary(folder + kConfiguratorFileName);
    if (library == nullptr) {
        return DriverOperationResult::NoConfigurator;
    }
    auto configure =
        reinterpret_cast<ConfigXdiFunction>(platform::FindSymbol(library, kConfigXdiExport));
    DriverOperationResult result = DriverOperationResult::NoConfigurator;
    if (configure != nullptr) {
        const std::string projectPath =
            ProjectPathWithConfiguration(model.projectFile, model.activeConfiguration);
        XdiSettingsBlock block{};
        FillXdiSettingsBlock(block, operation, options, projectPath);
        configure(operation.kind, operation.mode, &block);
        // A configurator may fill the whole field without a terminating zero: such options
        // cannot be handed back to it whole, and are not taken.
        const std::string_view returned = FieldText(block.serverOptions);
        if (value_check::ServerOptions(returned)) {
            debugSection.SetAttribute(key::kServerOptions, std::string(returned).c_str());
            result = DriverOperationResult::Done;
        } else {
            result = DriverOperationResult::ReturnedTooLong;
        }
    }
    platform::CloseLibrary(library);
    return result;
}
