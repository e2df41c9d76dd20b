#include "config/section_writers.h"

#include <cstdio>
#include <cstring>

#include "config/attribute_values.h"
#include "config/device_values.h"
#include "config/memory_regions.h"
#include "config/output_names.h"
#include "config/settings_keys.h"
#include "config/settings_table.h"

void WriteTargetDefaults(HostServices& host, const BuildConfig& model,
                         ProjectElement* configuration) {
    if (configuration == nullptr) {
        return;
    }
    std::string name(AttributeText(configuration, key::kName));
    char clockText[64];
    std::snprintf(clockText, sizeof clockText, "%lf", model.clock);
    std::string cpu = DeviceValue(model.device, device_property::kCpu).value_or("");
    // The keys without a value in the table come from the configuration and the device.
    auto computed = [&](std::string_view key) -> std::string {
        if (key == key::kOldName) {
            return name;
        }
        if (key == key::kClock) {
            return clockText;
        }
        if (key == key::kInternalRom || key == key::kInternalRam) {
            return InternalRegionFromDevice(cpu, key == key::kInternalRom
                                                     ? device_property::kInternalRom
                                                     : device_property::kInternalRam);
        }
        return model.device.name;  // "OldCPU"
    };
    ChangeThroughCopy(host, configuration, [&](ProjectElement& copy) {
        for (const KeyDefault& entry : SectionDefaults(element::kConfiguration)) {
            if (entry.value != nullptr) {
                copy.SetAttribute(entry.key, entry.value);
            } else {
                copy.SetAttribute(entry.key, computed(entry.key).c_str());
            }
        }
    });
}

void WriteSectionDefaults(HostServices& host, const BuildConfig& model, const char* sectionName,
                          ProjectElement* section) {
    if (section == nullptr) {
        return;
    }
    std::span<const KeyDefault> keys = SectionDefaults(sectionName);
    // Also keeps a null sectionName away from the strcmp below, since SectionDefaults answers null
    // with an empty span.
    if (keys.empty()) {
        return;
    }
    std::string configurationName;
    if (std::strcmp(sectionName, element::kOutput) == 0) {
        // The output names follow the configuration: without one nothing is written.
        if (section->parent == nullptr) {
            return;
        }
        configurationName = AttributeText(section->parent, key::kName);
    }
    ChangeThroughCopy(host, section, [&](ProjectElement& copy) {
        for (const KeyDefault& entry : keys) {
            if (entry.value != nullptr) {
                copy.SetAttribute(entry.key, entry.value);
            } else if (std::strcmp(entry.key, key::kOutName) == 0) {
                copy.SetAttribute(entry.key,
                                  AutomaticOutName(configurationName, model.projectName).c_str());
            } else {
                // Reached for "OutList", the only other null entry in the tables. A new computed
                // key needs its own branch above, or it would get the list name.
                copy.SetAttribute(entry.key, AutomaticOutList(configurationName).c_str());
            }
        }
    });
}

void UpdateOutputNames(HostServices& host, const BuildConfig& model, ProjectElement* outputSection,
                       const char* newName) {
    if (outputSection == nullptr || newName == nullptr) {
        return;
    }
    // Both answers are taken from the stored names before anything is written. A name that does
    // not follow the configuration is kept, and when neither does, the host's element is not
    // touched.
    bool renameImage = FollowsConfiguration(AttributeText(outputSection, key::kOutName));
    bool renameList = FollowsConfiguration(AttributeText(outputSection, key::kOutList));
    if (!renameImage && !renameList) {
        return;
    }
    ChangeThroughCopy(host, outputSection, [&](ProjectElement& copy) {
        if (renameImage) {
            copy.SetAttribute(key::kOutName, AutomaticOutName(newName, model.projectName).c_str());
        }
        if (renameList) {
            copy.SetAttribute(key::kOutList, AutomaticOutList(newName).c_str());
        }
    });
}

void WriteFileCfgDefaults(HostServices& host, ProjectElement* section) {
    ChangeThroughCopy(host, section, [&](ProjectElement& copy) {
        for (const KeyDefault& entry : SectionDefaults(element::kFileConfig, SettingsLevel::File)) {
            copy.SetAttribute(entry.key, entry.value);
        }
    });
}
