// The host's services as the plug-in's operations call them, and the message boxes and open-file
// requests that go to the host's window. The plug-in's implementation passes each call to its slot
// of the interface table; tests may put one of their own in its place.
#pragma once

#include <string>

#include "document/project_element.h"
#include "interface/plugin_interface.h"

// The caption of the plug-in's message boxes.
inline constexpr const char* kMessageCaption = "VexaGccSetting";

class HostServices {
public:
    virtual ~HostServices() = default;

    // The host takes the attributes of copy for element (slot 13).
    virtual void UpdateElement(ProjectElement* element, ProjectElement* copy) = 0;
    // The child of parent named name, which the host creates when it is missing (slot 14); null
    // for a null parent.
    virtual ProjectElement* GetChildElement(ProjectElement* parent, const char* name) = 0;
    // The host removes and deletes child (slot 15); nothing for a null parent or child.
    virtual void RemoveChildElement(ProjectElement* parent, ProjectElement* child) = 0;
    // Runs a command line to its end (slot 16); its output goes into buffer, at most size bytes
    // with the terminating zero. True when it ran and succeeded; otherwise exitCode receives its
    // exit code (-1 when there is nobody to run it).
    virtual bool RunCommand(const std::string& commandLine, const char* folder, char* buffer,
                            int size, int& exitCode) = 0;
    // Appends text to the output window (slot 17).
    virtual void OutputText(const std::string& text) = 0;
    // Clears and shows the output window (slot 18).
    virtual void BeginOutput() = 0;
    // Tells the host which device the user chose (slot 23).
    virtual void DeviceSelected(const DeviceRecord* device) = 0;

    // A message box with an OK button over the host's window.
    virtual void ShowMessage(const std::string& text) = 0;
    // Asks the host to open path in its editor (the open-file message to its window).
    virtual void OpenInEditor(const std::string& path) = 0;
};

// Changes element through a copy, the one way the plug-in changes the host's document: clones
// it, applies change to the clone, hands both to the host and deletes the clone. False when there
// is no element or no copy could be made.
template <typename Change>
bool ChangeThroughCopy(HostServices& host, ProjectElement* element, Change&& change) {
    if (element == nullptr) {
        return false;
    }
    ProjectElement* copy = element->Clone();
    if (copy == nullptr) {
        return false;
    }
    change(*copy);
    host.UpdateElement(element, copy);
    ProjectElement::Delete(copy);
    return true;
}
