// The host's services with the output window held back: what a step prints is kept, in its
// pieces, until it is that step's turn to be shown. Everything else goes to the host at once.
#pragma once

#include <string>
#include <vector>

#include "config/host_services.h"

class RecordedOutput final : public HostServices {
public:
    explicit RecordedOutput(HostServices& host) : host_(host) {}

    void UpdateElement(ProjectElement* element, ProjectElement* copy) override {
        host_.UpdateElement(element, copy);
    }
    ProjectElement* GetChildElement(ProjectElement* parent, const char* name) override {
        return host_.GetChildElement(parent, name);
    }
    void RemoveChildElement(ProjectElement* parent, ProjectElement* child) override {
        host_.RemoveChildElement(parent, child);
    }
    bool RunCommand(const std::string& commandLine, const char* folder, char* buffer, int size,
                    int& exitCode) override {
        return host_.RunCommand(commandLine, folder, buffer, size, exitCode);
    }
    void OutputText(const std::string& text) override { printed.push_back(text); }
    void BeginOutput() override { host_.BeginOutput(); }
    void DeviceSelected(const DeviceRecord* device) override { host_.DeviceSelected(device); }
    void ShowMessage(const std::string& text) override { host_.ShowMessage(text); }
    void OpenInEditor(const std::string& path) override { host_.OpenInEditor(path); }

    // What was printed, in the pieces it was printed in.
    std::vector<std::string> printed;

private:
    HostServices& host_;
};
