#include "plain_project_reader.h"

#include <optional>
#include <string>

#include "element_pointer.h"
#include "project_json.h"
#include "stored_text.h"

namespace {

// Deeper nesting goes to the full reader, which refuses it with its message.
constexpr int kMaxDepth = 200;

class PlainReader {
public:
    explicit PlainReader(std::string_view text) : text_(text) {}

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
        std::optional<std::string> name = Text();
        if (!name) {
            return nullptr;
        }
        ElementPointer element(ProjectElement::Create(name->c_str()));
        if (!element || !Take(',') || !Key("attributes") || !Take('{')) {
            return nullptr;
        }
        if (!Take('}')) {
            do {
                std::optional<std::string> key = Text();
                if (!key || !Take(':') || key->empty()) {
                    return nullptr;
                }
                std::optional<std::string> value = Text();
                // A duplicate is the full reader's to refuse.
                if (!value || element->GetAttribute(key->c_str()) != nullptr ||
                    !element->SetAttribute(key->c_str(), value->c_str())) {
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

    // A string of printable ASCII and the simple escapes, as the system text it stands for.
    std::optional<std::string> Text() {
        if (!Take('"')) {
            return std::nullopt;
        }
        // Most texts hold no escape: they are taken whole, up to the quote that ends them.
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\\') {
            if (static_cast<unsigned char>(text_[at_]) < 0x20 ||
                static_cast<unsigned char>(text_[at_]) > 0x7E) {
                return std::nullopt;
            }
            ++at_;
        }
        if (at_ < text_.size() && text_[at_] == '"') {
            return TextFromUtf8(text_.substr(start, at_++ - start));
        }
        std::string text(text_.substr(start, at_ - start));
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') {
                return TextFromUtf8(text);
            }
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
                return std::nullopt;
            }
            if (c != '\\') {
                text += c;
                continue;
            }
            if (at_ == text_.size()) {
                return std::nullopt;
            }
            switch (text_[at_++]) {
                case '"':
                    text += '"';
                    break;
                case '\\':
                    text += '\\';
                    break;
                case '/':
                    text += '/';
                    break;
                case 'b':
                    text += '\b';
                    break;
                case 'f':
                    text += '\f';
                    break;
                case 'n':
                    text += '\n';
                    break;
                case 'r':
                    text += '\r';
                    break;
                case 't':
                    text += '\t';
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

    bool Take(char c) {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

ProjectElement* ReadPlainProjectText(std::string_view text) {
    return PlainReader(text).Read().release();
}
