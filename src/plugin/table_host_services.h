// The host's services through the host's slots of the interface table. A slot that the host has
// not filled does nothing (and a command that cannot be run fails with exit code -1).
#pragma once

#include "config/build_config.h"
#include "config/host_services.h"
#include "interface/plugin_interface.h"

class TableHostServices final : public HostServices {
public:
    // table and model (for the host's window) must outlive the services.
    TableHostServices(const PluginInterface& table, const BuildConfig& model)
        : table_(table), model_(model) {}

    void UpdateElement(ProjectElement* element, ProjectElement* copy) override;
    ProjectElement* GetChildElement(ProjectElement* parent, const char* name) override;
    void RemoveChildElement(ProjectElement* parent, ProjectElement* child) override;
    bool RunCommand(const std::string& commandLine, const char* folder, char* buffer, int size,
                    int& exitCode) override;
    void OutputText(const std::string& text) override;
    void BeginOutput() override;
    void DeviceSelected(const DeviceRecord* device) override;
    void ShowMessage(const std::string& text) override;
    void OpenInEditor(const std::string& path) override;

private:
    const PluginInterface& table_;
    const BuildConfig& model_;
};
