// The default writers: what a new or renewed configuration gets, and the automatic output names
// that follow its name. Every write goes through a copy of the host's element.
#include <cstdio>
#include <cstring>

#include "config/build_config.h"
#include "config/device_values.h"
#include "config/memory_regions.h"
#include "config/settings_keys.h"

namespace {

std::string TextOf(const char* text) {
    return text != nullptr ? text : "";
}

std::string AutomaticOutName(const std::string& configuration, const std::string& project) {
    return "0,.\\" + configuration + "\\" + project;
}

std::string AutomaticOutList(const std::string& configuration) {
    return "0,.\\" + configuration;
}

}  // namespace

void BuildConfig::WriteTargetDefaults(ProjectElement* configuration) {
    if (configuration == nullptr) {
        return;
    }
    std::string name = TextOf(configuration->GetAttribute(key::kName));
    char clockText[64];
    std::snprintf(clockText, sizeof clockText, "%lf", clock);
    std::string cpu = DeviceValue(device, "CPU").value_or("");
    ChangeThroughCopy(configuration, [&](ProjectElement& copy) {
        for (const KeyDefault& entry : defaults::kTarget) {
            copy.SetAttribute(entry.key, entry.value);
        }
        copy.SetAttribute(key::kOldName, name.c_str());
        copy.SetAttribute(key::kClock, clockText);
        copy.SetAttribute(key::kInternalRom, InternalRegionFromDevice(cpu, "IROM").c_str());
        copy.SetAttribute(key::kInternalRam, InternalRegionFromDevice(cpu, "IRAM").c_str());
        copy.SetAttribute(key::kOldDevice, device.name.c_str());
    });
}

void BuildConfig::WriteSectionDefaults(const char* sectionName, ProjectElement* section) {
    if (section == nullptr) {
        return;
    }
    std::span<const KeyDefault> keys = SectionDefaults(sectionName);
    if (keys.empty()) {
        return;
    }
    std::string configurationName;
    if (std::strcmp(sectionName, element::kOutput) == 0) {
        // The output names follow the configuration: without one nothing is written.
        if (section->parent == nullptr) {
            return;
        }
        configurationName = TextOf(section->parent->GetAttribute(key::kName));
    }
    ChangeThroughCopy(section, [&](ProjectElement& copy) {
        for (const KeyDefault& entry : keys) {
            if (entry.value != nullptr) {
                copy.SetAttribute(entry.key, entry.value);
            } else if (std::strcmp(entry.key, key::kOutName) == 0) {
                copy.SetAttribute(entry.key,
                                  AutomaticOutName(configurationName, projectName).c_str());
            } else {
                copy.SetAttribute(entry.key, AutomaticOutList(configurationName).c_str());
            }
        }
    });
}

void BuildConfig::UpdateOutputNames(ProjectElement* outputSection, const char* newName) {
    if (outputSection == nullptr || newName == nullptr) {
        return;
    }
    std::string outName = TextOf(outputSection->GetAttribute(key::kOutName));
    std::string outList = TextOf(outputSection->GetAttribute(key::kOutList));
    bool renameImage = !outName.empty() && outName[0] == '0';
    bool renameList = !outList.empty() && outList[0] == '0';
    if (!renameImage && !renameList) {
        return;
    }
    ChangeThroughCopy(outputSection, [&](ProjectElement& copy) {
        if (renameImage) {
            copy.SetAttribute(key::kOutName, AutomaticOutName(newName, projectName).c_str());
        }
        if (renameList) {
            copy.SetAttribute(key::kOutList, AutomaticOutList(newName).c_str());
        }
    });
}

void BuildConfig::WriteFileCfgDefaults(ProjectElement* section) {
    ChangeThroughCopy(section, [&](ProjectElement& copy) {
        for (const KeyDefault& entry : defaults::kFileConfig) {
            copy.SetAttribute(entry.key, entry.value);
        }
    });
}
