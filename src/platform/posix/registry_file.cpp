// Reading and writing the registry's text.
#include "platform/posix/registry_file.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace platform::posix {

namespace {

// Converts the registry between its text form and a list of keys with their values. The text holds
// one entry per line: a key line opens a key, and the string and number lines after it belong to
// that key. ParseRegistry cuts the text into lines, takes them apart with a LineReader and merges
// repeated names through KeyNamed and Store; PrintRegistry writes the same grammar back through
// AppendQuoted. Lines that do not read are skipped without an error, so they are gone once the
// parsed keys are printed again.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Writes text so that LineReader::Quoted reads the same bytes back. No raw newline may get
// through, because ParseRegistry cuts at newlines before it looks at quotes.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The test uses the unsigned byte, since a signed char from 0x80 up would be
                // negative and count as a control character. Such bytes pass unchanged, while 0x1B
                // becomes \x1B, from the digits at 1 and 11.
                if (byte < 0x20 || byte == 0x7F) {
                    out += "\\x";
                    out += kHexDigits[byte >> 4];
                    out += kHexDigits[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Accepts small letters too, although AppendQuoted writes capitals; -1 marks a character that is
// no hex digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Reads the words of one line: bare words and quoted texts, separated by blanks.
class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line) {}

    // Stops at a quote as well as at a blank, so key"A" reads as the word key with a quoted text
    // after it. None at the end of the line or when a quote comes next.
    std::optional<std::string> Word() {
        SkipBlanks();
        const std::size_t start = at_;
        while (at_ < line_.size() && line_[at_] != ' ' && line_[at_] != '\t' && line_[at_] != '"') {
            ++at_;
        }
        if (at_ == start) {
            return std::nullopt;
        }
        return std::string(line_.substr(start, at_ - start));
    }

    // A failure midway leaves at_ inside the text, so the callers give up the whole line instead
    // of reading on.
    std::optional<std::string> Quoted() {
        SkipBlanks();
        if (at_ >= line_.size() || line_[at_] != '"') {
            return std::nullopt;
        }
        ++at_;
        std::string text;
        while (at_ < line_.size()) {
            const char c = line_[at_++];
            if (c == '"') {
                return text;
            }
            if (c != '\\') {
                text += c;
                continue;
            }
            if (at_ >= line_.size()) {
                return std::nullopt;
            }
            const char escaped = line_[at_++];
            switch (escaped) {
                case '\\':
                    text += '\\';
                    break;
                case '"':
                    text += '"';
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
                case 'x': {
                    // Both digits must lie on the line before they are read. On a line that ends
                    // in \x4, at_ + 2 is one past the size.
                    if (at_ + 2 > line_.size()) {
                        return std::nullopt;
                    }
                    const int high = HexValue(line_[at_]);
                    const int low = HexValue(line_[at_ + 1]);
                    if (high < 0 || low < 0) {
                        return std::nullopt;
                    }
                    text += static_cast<char>(high * 16 + low);
                    at_ += 2;
                    break;
                }
                default:
                    // An unknown escape fails the whole text, so that no altered value is taken
                    // in.
                    return std::nullopt;
            }
        }
        return std::nullopt;  // no closing quote
    }

    bool AtEnd() {
        SkipBlanks();
        return at_ == line_.size();
    }

private:
    void SkipBlanks() {
        while (at_ < line_.size() && (line_[at_] == ' ' || line_[at_] == '\t')) {
            ++at_;
        }
    }

    // A view into the caller's text, which must outlive the reader.
    std::string_view line_;
    std::size_t at_ = 0;
};

std::optional<std::uint32_t> ParseNumber(const std::string& word) {
    std::uint32_t number = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, number);
    // "12ab" stops before the end, and 4294967296 is out of range for 32 bits; both give none.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

// One value line; none when it is not one.
std::optional<RegistryValue> ParseValue(LineReader& reader, const std::string& kind) {
    RegistryValue value;
    const auto name = reader.Quoted();
    if (!name) {
        return std::nullopt;
    }
    value.name = *name;
    if (kind == "string") {
        const auto text = reader.Quoted();
        if (!text) {
            return std::nullopt;
        }
        value.type = RegistryType::String;
        value.text = *text;
    } else if (kind == "number") {
        const auto word = reader.Word();
        const auto number = word ? ParseNumber(*word) : std::nullopt;
        if (!number) {
            return std::nullopt;
        }
        value.type = RegistryType::Number;
        value.number = *number;
    } else {
        return std::nullopt;
    }
    // Anything but blanks after the value drops the line, even a remark.
    if (!reader.AtEnd()) {
        return std::nullopt;
    }
    return value;
}

// Gives an index, not a reference, because a later push_back may move the keys while ParseRegistry
// still holds the current one. Lines for "Tools" and "TOOLS" share one entry, which keeps the
// first spelling.
std::size_t KeyNamed(std::vector<RegistryKey>& keys, const std::string& name) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (SameRegistryName(keys[i].name, name)) {
            return i;
        }
    }
    keys.push_back(RegistryKey{name, {}});
    return keys.size() - 1;
}

// The later of two lines with the same name wins, with its own spelling, but takes the earlier
// one's place.
void Store(RegistryKey& key, RegistryValue value) {
    for (RegistryValue& existing : key.values) {
        if (SameRegistryName(existing.name, value.name)) {
            existing = std::move(value);
            return;
        }
    }
    key.values.push_back(std::move(value));
}

}  // namespace

bool SameRegistryName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, hence the casts. The comparison
        // goes byte by byte, so the equal sizes checked above are needed.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::vector<RegistryKey> ParseRegistry(std::string_view text) {
    std::vector<RegistryKey> keys;
    // The key that value lines belong to; none before the first key and after a key line that
    // does not read, so that its values are not taken for another key's.
    std::optional<std::size_t> current;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(at, end - at);
        // On a last line without a newline this goes one past the size, which ends the loop.
        at = end + 1;
        // With CRLF line ends the \r would otherwise stick to the last word, and ParseNumber would
        // refuse "5\r".
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        LineReader reader(line);
        const auto kind = reader.Word();
        if (!kind) {
            continue;
        }
        if (*kind == "key") {
            const auto name = reader.Quoted();
            current.reset();
            if (name && reader.AtEnd()) {
                current = KeyNamed(keys, *name);
            }
            continue;
        }
        if (!current) {
            continue;
        }
        // A remark below a key also comes here and is dropped, as its first word is neither string
        // nor number.
        auto value = ParseValue(reader, *kind);
        if (value) {
            Store(keys[*current], std::move(*value));
        }
    }
    return keys;
}

std::string PrintRegistry(const std::vector<RegistryKey>& keys) {
    std::string out = "# The per-user registry of lodestar and its plug-ins.\n";
    for (const RegistryKey& key : keys) {
        // A key without values still gets its line, so an empty key survives being written and
        // read.
        out += "key ";
        AppendQuoted(out, key.name);
        out += '\n';
        for (const RegistryValue& value : key.values) {
            if (value.type == RegistryType::String) {
                out += "string ";
                AppendQuoted(out, value.name);
                out += ' ';
                AppendQuoted(out, value.text);
            } else if (value.type == RegistryType::Number) {
                out += "number ";
                AppendQuoted(out, value.name);
                out += ' ';
                out += std::to_string(value.number);
            } else {
                // Skips the newline below as well, so a value of another type leaves no trace in
                // the text.
                continue;
            }
            out += '\n';
        }
    }
    return out;
}

}  // namespace platform::posix
