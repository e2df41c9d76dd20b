// A JSON text read into a tree that remembers, for every value, the line on which it starts, so
// that a reader of the tree can say where a value of the wrong shape stands. Object members keep
// their order, duplicates included.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct JsonMember;

struct JsonNode {
    enum class Kind { Null, Boolean, Number, String, Object, Array };

    Kind kind = Kind::Null;
    int line = 1;
    std::string text;                 // a string's value (UTF-8)
    std::vector<JsonMember> members;  // an object's members, in order
    std::vector<JsonNode> items;      // an array's items, in order
};

struct JsonMember {
    std::string key;
    JsonNode value;
};

// The deepest nesting of objects and arrays that ReadJsonTree takes (the outermost value counts
// as one); a text that nests deeper is refused, so that no walk over the tree runs out of stack.
inline constexpr std::size_t kMaxJsonNesting = 512;

// Why a text is not well-formed JSON.
struct JsonSyntaxError {
    int line = 1;
    std::string message;
};

// The tree of a JSON text, or where and why the text is not JSON.
std::variant<JsonNode, JsonSyntaxError> ReadJsonTree(std::string_view text);

// The name of a kind for messages: "a string", "an array", ...
const char* DescribeKind(JsonNode::Kind kind);
