// The recorded prerequisites of the project's sources: the absolute path of a source file maps to
// the sorted set of the files it depends on. Keys and members compare byte for byte.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The one copy of path that every set shares, made at its first use; it lasts as long as the
// plug-in. Most sources of a project include the same headers: each set then holds a pointer per
// prerequisite instead of a copy of its text.
const std::string* SharedPath(std::string_view path);

// The prerequisites of one source: sorted, without duplicates. Kept in one array, since a large
// project seeds tens of thousands of them at every load and then only reads them in order.
class HeaderSet {
    using Paths = std::vector<const std::string*>;

public:
    // Reads the paths in their order, as texts.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;

        const_iterator() = default;
        explicit const_iterator(Paths::const_iterator at) : at_(at) {}
        reference operator*() const { return **at_; }
        pointer operator->() const { return *at_; }
        reference operator[](difference_type n) const { return *at_[n]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(at_++); }
        const_iterator& operator--() {
            --at_;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(at_--); }
        const_iterator& operator+=(difference_type n) {
            at_ += n;
            return *this;
        }
        const_iterator& operator-=(difference_type n) {
            at_ -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return a.at_ - b.at_;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) = default;
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) = default;

    private:
        Paths::const_iterator at_{};
    };
    using value_type = std::string;
    using iterator = const_iterator;
    using size_type = std::size_t;

    HeaderSet() = default;
    HeaderSet(std::initializer_list<std::string> paths) : HeaderSet(paths.begin(), paths.end()) {}
    template <typename Iterator>
    HeaderSet(Iterator first, Iterator last) {
        for (; first != last; ++first) {
            paths_.push_back(SharedPath(*first));
        }
        std::sort(paths_.begin(), paths_.end(), Before);
        // One shared copy for each text: equal texts are equal pointers.
        paths_.erase(std::unique(paths_.begin(), paths_.end()), paths_.end());
    }

    const_iterator begin() const { return const_iterator(paths_.begin()); }
    const_iterator end() const { return const_iterator(paths_.end()); }
    size_type size() const { return paths_.size(); }
    bool empty() const { return paths_.empty(); }
    void reserve(size_type count) { paths_.reserve(count); }

    // Adds path unless it is held already; at once when it sorts after every path held, as
    // paths that come sorted do.
    void insert(std::string_view path) { insert(SharedPath(path)); }
    // The same with the path's shared copy (SharedPath).
    void insert(const std::string* shared) {
        if (paths_.empty() || *paths_.back() < *shared) {
            paths_.push_back(shared);
            return;
        }
        auto at = std::lower_bound(paths_.begin(), paths_.end(), shared, Before);
        if (*at != shared) {
            paths_.insert(at, shared);
        }
    }

    friend bool operator==(const HeaderSet& a, const HeaderSet& b) { return a.paths_ == b.paths_; }

private:
    static bool Before(const std::string* a, const std::string* b) { return *a < *b; }

    Paths paths_;
};

// Looked up by the full path of one source at a time, never walked in order.
using HeaderMap = std::unordered_map<std::string, HeaderSet>;
