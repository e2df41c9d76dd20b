// Filling a replacement template with the groups of the last match.
#include <cstring>
#include <typeinfo>

#include "regexp/regexp.h"

namespace {

// Appends to a caller's buffer without ever writing past it, keeping room for the terminating
// zero.
class BoundedWriter {
public:
    BoundedWriter(char* output, std::size_t size) : output_(output), size_(size) {}

    bool Put(char c) {
        if (used_ + 1 >= size_) {
            return false;
        }
        output_[used_++] = c;
        return true;
    }

    bool PutAll(const char* text, std::size_t n) {
        if (n >= size_ - used_) {
            return false;
        }
        std::memcpy(output_ + used_, text, n);
        used_ += n;
        return true;
    }

    void Finish() { output_[used_] = '\0'; }

private:
    char* output_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// Copies [start, end) of source; fails on a zero character or when the writer is full.
bool CopyGroup(const CharSource& source, int start, int end, BoundedWriter& writer) {
    if (typeid(source) == typeid(TextCharSource)) {
        const auto& text = static_cast<const TextCharSource&>(source);
        if (end <= text.Length()) {  // within the text: its bytes at once
            const char* from = text.Text() + start;
            const auto n = static_cast<std::size_t>(end - start);
            return std::memchr(from, '\0', n) == nullptr && writer.PutAll(from, n);
        }
    }
    for (int k = start; k < end; ++k) {
        const char c = source.GetAt(k);
        if (c == '\0' || !writer.Put(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool CRegExp::Substitute(const CharSource& source, const char* replacement, char* output,
                         std::size_t size) const {
    if (output == nullptr || size == 0) {
        return false;
    }
    output[0] = '\0';
    if (replacement == nullptr || replacement[0] == '\0') {
        return false;
    }
    BoundedWriter writer(output, size);
    for (const char* t = replacement; *t != '\0'; ++t) {
        int group = -1;
        char literal = *t;
        if (*t == '&') {
            group = 0;
        } else if (*t == '\\') {
            ++t;
            if (*t == '\0') {
                break;  // a "\" at the very end ends the template
            }
            if (*t >= '0' && *t <= '9') {
                group = *t - '0';
            } else {
                literal = *t;
            }
        }
        if (group < 0) {
            if (!writer.Put(literal)) {
                output[0] = '\0';
                return false;
            }
            continue;
        }
        const int start = groupStart_[group];
        const int end = groupEnd_[group];
        if (start < 0 || end <= start) {
            continue;  // unset or empty
        }
        if (!CopyGroup(source, start, end, writer)) {
            output[0] = '\0';
            return false;
        }
    }
    writer.Finish();
    return true;
}
