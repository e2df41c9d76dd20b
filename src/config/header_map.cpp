#include "config/header_map.h"

#include <functional>
#include <unordered_set>

namespace {

// Looks texts up without making a string of them first.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

}  // namespace

const std::string* SharedPath(std::string_view path) {
    // The nodes of the set never move: a pointer to a member stays good while the set lasts. Like
    // the map of prerequisites itself, it is used by the thread that calls the plug-in's entries.
    static std::unordered_set<std::string, TextHash, std::equal_to<>> paths;
    auto found = paths.find(path);
    if (found == paths.end()) {
        found = paths.emplace(path).first;
    }
    return &*found;
}
