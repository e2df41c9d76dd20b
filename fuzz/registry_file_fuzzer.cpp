// Drives the Linux build's registry file: any text is read, written back and read again to the
// same keys and values, and a value of any bytes written into it comes back as written.
//
// Input: one byte of flags (bit 0: the value written is a number, else a text), the key's name,
// the value's name and the value's text, each up to a line feed (a number is the text's first
// four bytes), and the rest is the file's text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "platform/posix/registry_file.h"

namespace {

using platform::RegistryType;
using platform::RegistryValue;
using platform::posix::RegistryKey;

bool SameValue(const RegistryValue& a, const RegistryValue& b) {
    return a.name == b.name && a.type == b.type &&
           (a.type == RegistryType::String ? a.text == b.text : a.number == b.number);
}

bool SameKeys(const std::vector<RegistryKey>& a, const std::vector<RegistryKey>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].name != b[k].name || a[k].values.size() != b[k].values.size()) {
            return false;
        }
        for (std::size_t v = 0; v < a[k].values.size(); ++v) {
            if (!SameValue(a[k].values[v], b[k].values[v])) {
                return false;
            }
        }
    }
    return true;
}

// Every key once, every value once within its key, names compared as the registry compares them.
void CheckUnique(const std::vector<RegistryKey>& keys) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
        for (std::size_t other = k + 1; other < keys.size(); ++other) {
            Check(!platform::posix::SameRegistryName(keys[k].name, keys[other].name),
                  "a key appears once");
        }
        const std::vector<RegistryValue>& values = keys[k].values;
        for (std::size_t v = 0; v < values.size(); ++v) {
            Check(values[v].type != RegistryType::Other, "a value read has a type");
            for (std::size_t other = v + 1; other < values.size(); ++other) {
                Check(!platform::posix::SameRegistryName(values[v].name, values[other].name),
                      "a value appears once in its key");
            }
        }
    }
}

// Sets the value in the key as the registry writes one: in place when the key has it, else at
// its end, the key made when missing.
void Store(std::vector<RegistryKey>& keys, const std::string& keyName, RegistryValue value) {
    RegistryKey* key = nullptr;
    for (RegistryKey& existing : keys) {
        if (platform::posix::SameRegistryName(existing.name, keyName)) {
            key = &existing;
            break;
        }
    }
    if (key == nullptr) {
        keys.push_back(RegistryKey{keyName, {}});
        key = &keys.back();
    }
    for (RegistryValue& existing : key->values) {
        if (platform::posix::SameRegistryName(existing.name, value.name)) {
            value.name = existing.name;
            existing = value;
            return;
        }
    }
    key->values.push_back(value);
}

const RegistryValue* Find(const std::vector<RegistryKey>& keys, std::string_view keyName,
                          std::string_view valueName) {
    for (const RegistryKey& key : keys) {
        if (platform::posix::SameRegistryName(key.name, keyName)) {
            for (const RegistryValue& value : key.values) {
                if (platform::posix::SameRegistryName(value.name, valueName)) {
                    return &value;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t flags = in.Byte();
    const std::string keyName(in.Until('\n'));
    RegistryValue value;
    value.name = std::string(in.Until('\n'));
    value.text = std::string(in.Until('\n'));
    if (flags & 1) {
        value.type = RegistryType::Number;
        for (std::size_t n = 0; n < 4; ++n) {
            value.number = value.number << 8 |
                           static_cast<std::uint8_t>(n < value.text.size() ? value.text[n] : 0);
        }
        value.text.clear();
    } else {
        value.type = RegistryType::String;
    }
    const std::string_view text = in.Rest();

    std::vector<RegistryKey> keys = platform::posix::ParseRegistry(text);
    CheckUnique(keys);
    const std::string printed = platform::posix::PrintRegistry(keys);
    const std::vector<RegistryKey> again = platform::posix::ParseRegistry(printed);
    Check(SameKeys(again, keys), "a written registry reads back the same");
    Check(platform::posix::PrintRegistry(again) == printed, "and writes the same");

    Store(keys, keyName, value);
    const std::vector<RegistryKey> changed =
        platform::posix::ParseRegistry(platform::posix::PrintRegistry(keys));
    Check(SameKeys(changed, keys), "a changed registry reads back the same");
    const RegistryValue* found = Find(changed, keyName, value.name);
    Check(found != nullptr && found->type == value.type &&
              (value.type == RegistryType::String ? found->text == value.text
                                                  : found->number == value.number),
          "the value written reads back");
    return 0;
}
