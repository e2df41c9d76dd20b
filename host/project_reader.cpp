// Reads a project text into elements, refusing anything that the writer would not have written:
// the fault is reported with the line of the value that has the wrong shape.
#include <optional>

#include "element_pointer.h"
#include "json_tree.h"
#include "plain_project_reader.h"
#include "project_json.h"
#include "stored_text.h"

namespace {

// The first fault met; reading stops there.
class ProjectReader {
public:
    // Null means that error_ has been filled in. A finished element is held by an ElementPointer
    // until it is returned, and ReadChildren calls back here for each child, so a fault at any
    // depth returns null through every level and the elements built so far are not handed on.
    ElementPointer ReadElement(const JsonNode& node) {
        if (node.kind != JsonNode::Kind::Object) {
            return Fail(node.line, std::string("an element must be an object, not ") +
                                       DescribeKind(node.kind));
        }
        const JsonNode* name = nullptr;
        const JsonNode* attributes = nullptr;
        const JsonNode* children = nullptr;
        // This pass just notes where each member is, so the three may come in any order in the
        // text. The name has to be read first, because the element is created with it before
        // attributes and children can be attached.
        for (const JsonMember& member : node.members) {
            const JsonNode** slot = member.key == "name"         ? &name
                                    : member.key == "attributes" ? &attributes
                                    : member.key == "children"   ? &children
                                                                 : nullptr;
            if (slot == nullptr) {
                return Fail(member.value.line,
                            "unknown member \"" + Printable(member.key) + "\" in an element");
            }
            // A filled slot means the key was seen before in this object. Without this check the
            // later value would silently replace the earlier one.
            if (*slot != nullptr) {
                return Fail(member.value.line, "member \"" + member.key + "\" appears twice");
            }
            *slot = &member.value;
        }
        // The name is the one required member; missing "attributes" or "children" simply leave the
        // element with none.
        if (name == nullptr) {
            return Fail(node.line, "an element needs a \"name\"");
        }
        std::optional<std::string> nameText = ReadText(*name, "the element name");
        if (!nameText) {
            return nullptr;
        }
        // Passing c_str() loses nothing, since ReadText has already refused a text with a zero
        // character inside.
        ElementPointer element(ProjectElement::Create(nameText->c_str()));
        if (!element) {
            return Fail(node.line, "out of memory");
        }
        if (attributes != nullptr && !ReadAttributes(*attributes, *element)) {
            return nullptr;
        }
        if (children != nullptr && !ReadChildren(*children, *element)) {
            return nullptr;
        }
        return element;
    }

    const ProjectTextError& Error() const { return error_; }

private:
    bool ReadAttributes(const JsonNode& node, ProjectElement& element) {
        if (node.kind != JsonNode::Kind::Object) {
            Fail(node.line,
                 std::string("\"attributes\" must be an object, not ") + DescribeKind(node.kind));
            return false;
        }
        for (const JsonMember& member : node.members) {
            // The checks look at the decoded key, not at its spelling: an escaped key without
            // digits decodes to an empty name, and the digits "4100" decode to a name with a zero
            // byte, which c_str() below would cut short.
            std::optional<std::string> key = NameFromJsonKey(member.key);
            if (!key || key->empty() || key->find('\0') != std::string::npos) {
                Fail(member.value.line,
                     "attribute name \"" + Printable(member.key) + "\" is not a valid name");
                return false;
            }
            // Asking the element, rather than comparing keys, also catches one name spelled twice
            // in different ways, such as "A" and the escaped form with the digits 41.
            if (element.GetAttribute(key->c_str()) != nullptr) {
                Fail(member.value.line,
                     "attribute \"" + Printable(member.key) + "\" appears twice");
                return false;
            }
            std::optional<std::string> value =
                ReadText(member.value, "the value of attribute \"" + Printable(member.key) + "\"");
            if (!value) {
                return false;
            }
            if (!element.SetAttribute(key->c_str(), value->c_str())) {
                Fail(member.value.line, "out of memory");
                return false;
            }
        }
        return true;
    }

    bool ReadChildren(const JsonNode& node, ProjectElement& element) {
        if (node.kind != JsonNode::Kind::Array) {
            Fail(node.line,
                 std::string("\"children\" must be an array, not ") + DescribeKind(node.kind));
            return false;
        }
        for (const JsonNode& item : node.items) {
            // The child belongs to this pointer until it has been read whole; release() then
            // passes it to the parent, so a half-read child is not attached. Appending in array
            // order keeps the document order.
            ElementPointer child = ReadElement(item);
            if (!child) {
                return false;
            }
            element.AppendChild(child.release());
        }
        return true;
    }

    // A text: a string, or the object that holds its bytes. what names it in messages.
    std::optional<std::string> ReadText(const JsonNode& node, const std::string& what) {
        std::optional<std::string> text;
        // The byte form must have exactly one member: {"bytes": "c0ff"} gives two bytes, while an
        // object with a second member, or whose "bytes" is not a string, falls through to the
        // "must be a string" fault.
        if (node.kind == JsonNode::Kind::String) {
            text = TextFromUtf8(node.text);
        } else if (node.kind == JsonNode::Kind::Object && node.members.size() == 1 &&
                   node.members[0].key == kBytesMember &&
                   node.members[0].value.kind == JsonNode::Kind::String) {
            text = BytesFromHex(node.members[0].value.text);
            if (!text) {
                Fail(node.line, what + ": \"bytes\" must hold pairs of hexadecimal digits");
                return std::nullopt;
            }
        } else {
            Fail(node.line, what + " must be a string, not " + DescribeKind(node.kind));
            return std::nullopt;
        }
        if (text->find('\0') != std::string::npos) {
            Fail(node.line, what + " holds a zero character");
            return std::nullopt;
        }
        return text;
    }

    // A key as a message shows it: an escaped name's zero byte as "\0".
    static std::string Printable(const std::string& key) {
        return !key.empty() && key[0] == '\0' ? "\\0" + key.substr(1) : key;
    }

    // The null result lets ReadElement return the call directly; the bool and optional readers
    // ignore it and return their own failing value. A later call would overwrite error_, so each
    // caller must return at once for the first fault to be the one reported.
    ElementPointer Fail(int line, std::string message) {
        error_ = ProjectTextError{line, std::move(message)};
        return nullptr;
    }

    // Has a meaning only after ReadElement has returned null.
    ProjectTextError error_;
};

}  // namespace

// A null from the plain reader is not an error, just a sign to start again with the full reader,
// which is the one that supplies the line and message of a fault. On success the caller receives a
// raw pointer and owns the tree.
std::variant<ProjectElement*, ProjectTextError> ReadProjectText(std::string_view text) {
    // The form lodestar writes is read in one pass; every other text by the full reader.
    if (ProjectElement* plain = ReadPlainProjectText(text)) {
        return plain;
    }
    return ReadFullProjectText(text);
}

std::variant<ProjectElement*, ProjectTextError> ReadFullProjectText(std::string_view text) {
    std::variant<JsonNode, JsonSyntaxError> tree = ReadJsonTree(text);
    if (const auto* syntax = std::get_if<JsonSyntaxError>(&tree)) {
        return ProjectTextError{syntax->line, "not well-formed JSON: " + syntax->message};
    }
    // A reference into tree, which therefore has to stay alive until the elements are built and
    // the root's line has been used.
    const JsonNode& top = std::get<JsonNode>(tree);
    ProjectReader reader;
    ElementPointer root = reader.ReadElement(top);
    if (!root) {
        return reader.Error();
    }
    // Checked after the whole tree is read, so a fault further down is reported before a wrong
    // root name. On this path root still owns the tree, as release() comes last.
    if (!root->name.Equals(kRootElementName)) {
        return ProjectTextError{
            top.line, std::string("the root element must be named \"") + kRootElementName + "\""};
    }
    return root.release();
}
