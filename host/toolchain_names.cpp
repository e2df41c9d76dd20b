/*
 * Lists the toolchain names in the store and checks a requested name against them. The store's
 * text is read first, then cut into records at "*", with the name being the part before the first
 * "|". A read failure travels up as an empty optional with its reason in error, which differs from
 * a store that holds no names.
 */
#include "toolchain_names.h"

#include "toolchain/toolchain_record.h"

// "a|x*b|y" gives "a" and "b". A record without "|" is a name as a whole, and one with an empty
// name is skipped.
std::vector<std::string> ToolchainNamesIn(std::string_view records) {
    std::vector<std::string> names;
    while (!records.empty()) {
        const std::size_t star = records.find('*');
        const std::string_view record = records.substr(0, star);
        const std::string_view name = record.substr(0, record.find('|'));
        if (!name.empty()) {
            names.emplace_back(name);
        }
        records = star == std::string_view::npos ? std::string_view() : records.substr(star + 1);
    }
    return names;
}

std::optional<std::vector<std::string>> ToolchainNames(const std::string& storePath,
                                                       std::string& error) {
    std::optional<std::string> text = ReadToolchainStoreText(storePath, kToolchainStoreKey, error);
    if (!text) {
        return std::nullopt;
    }
    return ToolchainNamesIn(*text);
}

bool CheckToolchainName(const std::string& storePath, const std::string& name, std::string& error) {
    std::optional<std::vector<std::string>> names = ToolchainNames(storePath, error);
    if (!names) {
        // The right side still holds the reason ToolchainNames left in error, and this puts the
        // context in front of it.
        error = "--toolchain " + name + " cannot be checked: " + error;
        return false;
    }
    std::string known;
    for (const std::string& knownName : *names) {
        if (knownName == name) {
            return true;
        }
        known += (known.empty() ? "\"" : ", \"") + knownName + "\"";
    }
    error = "the toolchain store " + storePath + " has no toolchain \"" + name + "\" (" +
            (known.empty() ? std::string("it holds none") : "it has " + known) + ")";
    return false;
}
