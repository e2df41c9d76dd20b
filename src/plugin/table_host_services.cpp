/*
 * Passes the plug-in's requests on to the host. Most go through a slot of the interface table,
 * which is tested on each call because the table is held by reference and can be filled after this
 * object is constructed. Messages and requests to open a file use no slot: they go to the host's
 * window, read from the configuration model at the time of the call.
 */
#include "plugin/table_host_services.h"

#include <optional>

#include "interface/open_file_message.h"
#include "platform/platform.h"

void TableHostServices::UpdateElement(ProjectElement* element, ProjectElement* copy) {
    if (table_.UpdateElement != nullptr) {
        table_.UpdateElement(element, copy);
    }
}

ProjectElement* TableHostServices::GetChildElement(ProjectElement* parent, const char* name) {
    if (parent == nullptr || table_.GetChildElement == nullptr) {
        return nullptr;
    }
    return table_.GetChildElement(parent, name, 0);
}

void TableHostServices::RemoveChildElement(ProjectElement* parent, ProjectElement* child) {
    if (parent != nullptr && child != nullptr && table_.RemoveChildElement != nullptr) {
        table_.RemoveChildElement(parent, child);
    }
}

bool TableHostServices::RunCommand(const std::string& commandLine, const char* folder, char* buffer,
                                   int size, int& exitCode) {
    // Cleared first, so the caller sees 0 if the host runs the command without storing a code. The
    // return value tells whether the host reported success, separately from the exit code.
    exitCode = 0;
    if (table_.RunCommand == nullptr) {
        exitCode = -1;
        return false;
    }
    return table_.RunCommand(commandLine.c_str(), folder, buffer, size, &exitCode) != 0;
}

void TableHostServices::OutputText(const std::string& text) {
    if (table_.OutputText != nullptr) {
        table_.OutputText(text.c_str(), 0);
    }
}

void TableHostServices::BeginOutput() {
    if (table_.BeginOutput != nullptr) {
        table_.BeginOutput();
    }
}

void TableHostServices::DeviceSelected(const DeviceRecord* device) {
    if (table_.DeviceSelected != nullptr) {
        table_.DeviceSelected(device);
    }
}

void TableHostServices::ShowMessage(const std::string& text) {
    platform::ShowMessageBox(model_.hostWindow, text, kMessageCaption, platform::kMbOk);
}

void TableHostServices::OpenInEditor(const std::string& path) {
    // The path is made absolute before it is encoded, so its meaning does not depend on the
    // current folder of whoever receives it.
    std::string absolute = platform::FullPath(path);
    if (absolute.empty() || model_.hostWindow == nullptr) {
        return;
    }
    // A path that does not fit the message cannot be opened; nothing is sent then.
    std::optional<OpenFileMessage> message = EncodeOpenFileMessage(absolute);
    if (!message) {
        return;
    }
    platform::SendCopyData(model_.hostWindow, 0, message->data(), message->size());
    platform::BringToFront(model_.hostWindow);
}
