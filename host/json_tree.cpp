// nlohmann's parser checks the text and reports its values in document order, but not where
// they stand. Once the text is known to be well-formed, a plain scan finds where each value
// starts, in the same order, and the two are put together.
#include "json_tree.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The index just after the string literal that starts at text[start] (a quote).
std::size_t SkipString(std::string_view text, std::size_t start) {
    std::size_t i = start + 1;
    while (i < text.size() && text[i] != '"') {
        i += text[i] == '\\' ? 2 : 1;
    }
    return i + 1;
}

bool IsFollowedByColon(std::string_view text, std::size_t i) {
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    return i < text.size() && text[i] == ':';
}

// The line of every value of a well-formed JSON text, in document order.
std::vector<int> ValueLines(std::string_view text) {
    std::vector<int> lines;
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '"') {
            i = SkipString(text, i);
            if (!IsFollowedByColon(text, i)) {
                lines.push_back(line);
            }
        } else if (c == '{' || c == '[') {
            lines.push_back(line);
            ++i;
        } else if (c == '-' || std::isalnum(static_cast<unsigned char>(c))) {
            // A number or a literal: one value up to the next delimiter.
            lines.push_back(line);
            while (i < text.size() && !IsBlank(text[i]) && text[i] != ',' && text[i] != ']' &&
                   text[i] != '}') {
                ++i;
            }
        } else {
            ++i;
        }
    }
    return lines;
}

// The message part of one of nlohmann's parse errors, without its code and position.
std::string ParseErrorText(const std::string& what) {
    std::size_t column = what.find("column ");
    std::size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// The line of the character that the parser read last (position counts the characters read,
// one more than the text holds when it ran into the end). A line end belongs to its line.
int LineAt(std::string_view text, std::size_t position) {
    std::size_t last = std::min(position, text.size());
    last = last == 0 ? 0 : last - 1;
    int line = 1;
    for (std::size_t i = 0; i < last; ++i) {
        line += text[i] == '\n' ? 1 : 0;
    }
    return line;
}

using Json = nlohmann::json;

// Builds the tree from the parser's events, giving each value the next line of the scan.
class TreeBuilder : public nlohmann::json_sax<Json> {
public:
    TreeBuilder(std::string_view text, std::vector<int> lines)
        : text_(text), lines_(std::move(lines)) {}

    bool null() override { return Add(JsonNode::Kind::Null) != nullptr; }
    bool boolean(bool) override { return Add(JsonNode::Kind::Boolean) != nullptr; }
    bool number_integer(number_integer_t) override {
        return Add(JsonNode::Kind::Number) != nullptr;
    }
    bool number_unsigned(number_unsigned_t) override {
        return Add(JsonNode::Kind::Number) != nullptr;
    }
    bool number_float(number_float_t, const string_t&) override {
        return Add(JsonNode::Kind::Number) != nullptr;
    }
    bool string(string_t& value) override {
        Add(JsonNode::Kind::String)->text = std::move(value);
        return true;
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(JsonNode::Kind::Object); }
    bool key(string_t& value) override {
        pendingKey_ = std::move(value);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonNode::Kind::Array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        error_ = JsonSyntaxError{LineAt(text_, position), ParseErrorText(error.what())};
        return false;
    }

    const std::optional<JsonSyntaxError>& Error() const { return error_; }
    JsonNode& Root() { return root_; }

private:
    // A new value in the innermost open container (or the root). Only the innermost container
    // grows, so the addresses of the open containers stay valid.
    JsonNode* Add(JsonNode::Kind kind) {
        JsonNode* node = &root_;
        if (!open_.empty()) {
            JsonNode& parent = *open_.back();
            if (parent.kind == JsonNode::Kind::Object) {
                parent.members.push_back(JsonMember{std::move(pendingKey_), JsonNode{}});
                node = &parent.members.back().value;
            } else {
                parent.items.emplace_back();
                node = &parent.items.back();
            }
        }
        node->kind = kind;
        node->line = next_ < lines_.size() ? lines_[next_] : 1;
        ++next_;
        return node;
    }
    bool Open(JsonNode::Kind kind) {
        JsonNode* node = Add(kind);
        if (open_.size() >= kMaxJsonNesting) {
            error_ = JsonSyntaxError{node->line, "values nested too deeply"};
            return false;
        }
        open_.push_back(node);
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    std::string_view text_;
    std::vector<int> lines_;
    std::size_t next_ = 0;
    JsonNode root_;
    std::vector<JsonNode*> open_;
    std::string pendingKey_;
    std::optional<JsonSyntaxError> error_;
};

}  // namespace

std::variant<JsonNode, JsonSyntaxError> ReadJsonTree(std::string_view text) {
    // The scan may give nonsense for a text that is not JSON; the parser then reports the error
    // and the tree is not used.
    TreeBuilder builder(text, ValueLines(text));
    bool parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    if (!parsed || builder.Error()) {
        return builder.Error().value_or(JsonSyntaxError{1, "not a JSON text"});
    }
    return std::move(builder.Root());
}

const char* DescribeKind(JsonNode::Kind kind) {
    switch (kind) {
        case JsonNode::Kind::Null:
            return "null";
        case JsonNode::Kind::Boolean:
            return "a boolean";
        case JsonNode::Kind::Number:
            return "a number";
        case JsonNode::Kind::String:
            return "a string";
        case JsonNode::Kind::Object:
            return "an object";
        case JsonNode::Kind::Array:
            return "an array";
    }
    return "a value";
}
