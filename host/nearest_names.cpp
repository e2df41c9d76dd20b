#include "nearest_names.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

char Folded(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The optimal string alignment distance of a and b.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) {
        d[i][0] = i;
    }
    for (std::size_t j = 0; j <= b.size(); ++j) {
        d[0][j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) &&
                Folded(a[i - 2]) == Folded(b[j - 1])) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

bool BeginsWith(std::string_view name, std::string_view word) {
    return word.size() >= 2 && name.size() > word.size() &&
           std::equal(word.begin(), word.end(), name.begin(),
                      [](char x, char y) { return Folded(x) == Folded(y); });
}

}  // namespace

std::vector<std::string> NearestNames(std::string_view word,
                                      const std::vector<std::string>& names) {
    const std::size_t allowed = std::max<std::size_t>(1, (word.size() + 1) / 3);
    std::size_t best = std::numeric_limits<std::size_t>::max();
    std::vector<std::string> nearest;
    for (const std::string& name : names) {
        const std::size_t distance = BeginsWith(name, word) ? 0 : EditDistance(word, name);
        if (distance > allowed || distance >= std::max(word.size(), name.size()) ||
            distance > best) {
            continue;
        }
        if (distance < best) {
            best = distance;
            nearest.clear();
        }
        if (std::find(nearest.begin(), nearest.end(), name) == nearest.end()) {
            nearest.push_back(name);
        }
    }
    return nearest;
}

std::string DidYouMean(std::string_view word, const std::vector<std::string>& names) {
    const std::vector<std::string> nearest = NearestNames(word, names);
    if (nearest.empty()) {
        return {};
    }
    std::string text = nearest.size() == 1 ? "; did you mean " : "; did you mean one of ";
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        text += (i == 0 ? "'" : ", '") + nearest[i] + "'";
    }
    return text + "?";
}
