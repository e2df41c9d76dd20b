// The recorded prerequisites of the project's sources: the absolute path of a source file maps to
// the sorted set of the files it depends on. Keys and members compare byte for byte.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// The prerequisites of one source: sorted, without duplicates. Kept in one array, since a large
// project seeds tens of thousands of them at every load and then only reads them in order.
class HeaderSet {
public:
    using value_type = std::string;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;
    using size_type = std::size_t;

    HeaderSet() = default;
    HeaderSet(std::initializer_list<std::string> paths) : HeaderSet(paths.begin(), paths.end()) {}
    template <typename Iterator>
    HeaderSet(Iterator first, Iterator last) : paths_(first, last) {
        std::sort(paths_.begin(), paths_.end());
        paths_.erase(std::unique(paths_.begin(), paths_.end()), paths_.end());
    }

    const_iterator begin() const { return paths_.begin(); }
    const_iterator end() const { return paths_.end(); }
    size_type size() const { return paths_.size(); }
    bool empty() const { return paths_.empty(); }
    void reserve(size_type count) { paths_.reserve(count); }

    // Adds path unless it is held already; at once when it sorts after every path held, as
    // paths that come sorted do.
    void insert(std::string path) {
        if (paths_.empty() || paths_.back() < path) {
            paths_.push_back(std::move(path));
            return;
        }
        auto at = std::lower_bound(paths_.begin(), paths_.end(), path);
        if (*at != path) {
            paths_.insert(at, std::move(path));
        }
    }

    friend bool operator==(const HeaderSet& a, const HeaderSet& b) { return a.paths_ == b.paths_; }

private:
    std::vector<std::string> paths_;
};

using HeaderMap = std::map<std::string, HeaderSet>;
