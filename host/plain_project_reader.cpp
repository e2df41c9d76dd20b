#include "plain_project_reader.h"

#include <optional>
#include <string>

#include "document/element_arena.h"
#include "element_pointer.h"
#include "project_json.h"

namespace {

// Deeper nesting goes to the full reader, which refuses it with its message.
constexpr int kMaxDepth = 200;

class PlainReader {
public:
    explicit PlainReader(std::string_view text) : text_(text) {}

    // Only blanks may follow the root's closing brace, so a second value or stray text refuses the
    // whole. The name is checked for the root alone.
    ElementPointer Read() {
        ElementPointer root = Element(0);
        SkipBlanks();
        if (!root || at_ != text_.size() || !root->name.Equals(kRootElementName)) {
            return nullptr;
        }
        return root;
    }

private:
    // {"name": TEXT, "attributes": {KEY: TEXT, ...}, "children": [ELEMENT, ...]}
    ElementPointer Element(int depth) {
        if (depth > kMaxDepth || !Take('{') || !Key("name")) {
            return nullptr;
        }
        std::optional<std::string_view> name = Text(name_);
        if (!name) {
            return nullptr;
        }
        ElementPointer element(ProjectElement::Create(*name, &arena_));
        if (!element || !Take(',') || !Key("attributes") || !Take('{')) {
            return nullptr;
        }
        if (!Take('}')) {
            do {
                std::optional<std::string_view> key = Text(name_);
                if (!key || !Take(':') || key->empty()) {
                    return nullptr;
                }
                // A duplicate is the full reader's to refuse.
                std::optional<std::string_view> value = Text(value_);
                if (!value || !element->AddAttribute(*key, *value, &arena_)) {
                    return nullptr;
                }
            } while (Take(','));
            if (!Take('}')) {
                return nullptr;
            }
        }
        if (!Take(',') || !Key("children") || !Take('[')) {
            return nullptr;
        }
        if (!Take(']')) {
            do {
                ElementPointer child = Element(depth + 1);
                if (!child) {
                    return nullptr;
                }
                element->AppendChild(child.release());
            } while (Take(','));
            if (!Take(']')) {
                return nullptr;
            }
        }
        if (!Take('}')) {
            return nullptr;
        }
        return element;
    }

    // "KEY" followed by a colon.
    bool Key(std::string_view key) {
        SkipBlanks();
        const std::string_view quoted = text_.substr(at_, key.size() + 2);
        if (quoted.size() != key.size() + 2 || quoted.front() != '"' || quoted.back() != '"' ||
            quoted.substr(1, key.size()) != key) {
            return false;
        }
        at_ += key.size() + 2;
        return Take(':');
    }

    // A string of printable ASCII and the simple escapes, as the system text it stands for: in
    // every system code page, as in UTF-8, such a text stands for itself. A text without an escape
    // is a view of the project's text; one with an escape is spelled out in scratch, whose next
    // use ends the view.
    std::optional<std::string_view> Text(std::string& scratch) {
        if (!Take('"')) {
            return std::nullopt;
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\\') {
            if (static_cast<unsigned char>(text_[at_]) < 0x20 ||
                static_cast<unsigned char>(text_[at_]) > 0x7E) {
                return std::nullopt;
            }
            ++at_;
        }
        if (at_ < text_.size() && text_[at_] == '"') {
            return text_.substr(start, at_++ - start);
        }
        scratch.assign(text_.substr(start, at_ - start));
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') {
                return std::string_view(scratch);
            }
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
                return std::nullopt;
            }
            if (c != '\\') {
                scratch += c;
                continue;
            }
            if (at_ == text_.size()) {
                return std::nullopt;
            }
            switch (text_[at_++]) {
                case '"':
                    scratch += '"';
                    break;
                case '\\':
                    scratch += '\\';
                    break;
                case '/':
                    scratch += '/';
                    break;
                case 'b':
                    scratch += '\b';
                    break;
                case 'f':
                    scratch += '\f';
                    break;
                case 'n':
                    scratch += '\n';
                    break;
                case 'r':
                    scratch += '\r';
                    break;
                case 't':
                    scratch += '\t';
                    break;
                default:
                    return std::nullopt;
            }
        }
        return std::nullopt;
    }

    void SkipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t')) {
            ++at_;
        }
    }

    // On a mismatch the character stays unread, though the blanks before it are consumed. Element
    // relies on this to probe for an empty object or list and then read the first entry.
    bool Take(char c) {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // The whole tree's parts one after another, in a few large chunks instead of hundreds of
    // thousands of allocations; they outlive the reader with the tree.
    ElementArena arena_;
    std::string_view text_;
    std::size_t at_ = 0;
    std::string name_;   // an element's or attribute's name that holds an escape
    std::string value_;  // an attribute's value that holds an escape
};

}  // namespace

ProjectElement* ReadPlainProjectText(std::string_view text) {
    return PlainReader(text).Read().release();
}
