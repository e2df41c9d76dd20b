// Compiling a pattern into the expression's program.
#include <cstring>
#include <string_view>

#include "regexp/regexp.h"

namespace {

using Program = std::array<std::uint8_t, CRegExp::kProgramSize>;
using CharacterSet = std::array<std::uint8_t, CRegExp::kSetSize>;

// No pattern character starts while more than this many bytes of the program are in use. The
// largest step, "+" after a class, adds a copy of the class (33 bytes), the closure and its end:
// together with the program's own end that still fits.
constexpr std::size_t kProgramLimit = 2006;
constexpr std::size_t kClassItemSize = 1 + CRegExp::kSetSize;
static_assert(kProgramLimit + kClassItemSize + 2 + 1 <= CRegExp::kProgramSize);

constexpr int kMaxGroups = 9;

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char OtherCase(char c) {
    return static_cast<char>(c ^ 0x20);
}

// The control character that "\" and letter stand for, or the letter itself.
char Escaped(char c) {
    switch (c) {
        case 'a':
            return '\a';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'v':
            return '\v';
        default:
            return c;
    }
}

// The messages of both group modes, told apart by whether "(" forms a group.
struct GroupMessages {
    const char* tooMany;
    const char* empty;
    const char* unmatchedClose;
    const char* unmatchedOpen;
};
constexpr GroupMessages kPlainMessages = {"Too many () pairs", "Null pattern inside ()",
                                          "Unmatched )", "Unmatched ("};
constexpr GroupMessages kEscapedMessages = {"Too many \\(\\) pairs", "Null pattern inside \\(\\)",
                                            "Unmatched \\)", "Unmatched \\("};

class ProgramBuilder {
public:
    ProgramBuilder(Program& program, CharacterSet& set, bool caseSensitive, bool plainParentheses)
        : program_(program),
          set_(set),
          caseSensitive_(caseSensitive),
          plainParentheses_(plainParentheses),
          messages_(plainParentheses ? kPlainMessages : kEscapedMessages) {}

    // Null when the whole pattern compiled; the program then ends with kOpEnd.
    const char* Build(std::string_view pattern);
    // Whether the program refers to a group from inside it.
    bool ReferencesOpenGroup() const { return referencesOpenGroup_; }

private:
    const char* Item(std::string_view pattern, std::size_t& i);
    const char* Escape(char c);
    const char* Class(std::string_view pattern, std::size_t& i);
    const char* Closure(bool oneOrMore);
    const char* OpenGroup();
    const char* CloseGroup();

    void Character(char c);
    void AddToSet(char c, bool bothCases);

    bool Fits(std::size_t bytes) const { return used_ + bytes <= program_.size(); }
    // Never writes past the program; an overflow, which the limit above rules out, fails the
    // compilation.
    void Put(std::uint8_t byte) {
        if (used_ < program_.size()) {
            program_[used_++] = byte;
        } else {
            overflow_ = true;
        }
    }
    std::uint8_t PreviousOpcode() const { return program_[previous_]; }

    Program& program_;
    CharacterSet& set_;
    const bool caseSensitive_;
    const bool plainParentheses_;
    const GroupMessages& messages_;

    std::size_t used_ = 0;
    std::size_t previous_ = 0;  // where the last item began; meaningful once hasPrevious_
    bool hasPrevious_ = false;
    std::array<int, kMaxGroups> open_{};
    int openCount_ = 0;
    int nextGroup_ = 1;
    bool overflow_ = false;
    bool referencesOpenGroup_ = false;
};

const char* ProgramBuilder::Build(std::string_view pattern) {
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (used_ > kProgramLimit) {
            return "Pattern too long";
        }
        if (const char* message = Item(pattern, i)) {
            return message;
        }
        if (overflow_) {
            return "Pattern too long";
        }
    }
    if (openCount_ > 0) {
        return messages_.unmatchedOpen;
    }
    Put(kOpEnd);
    return overflow_ ? "Pattern too long" : nullptr;
}

// Compiles the item at pattern[i] and moves i past it.
const char* ProgramBuilder::Item(std::string_view pattern, std::size_t& i) {
    const char c = pattern[i];
    const std::size_t start = used_;
    const char* message = nullptr;
    if (c == '*' || c == '+') {
        message = i == 0 ? "Empty closure" : Closure(c == '+');
        ++i;
        return message;  // the repeated item stays the previous one
    }
    if (c == '[') {
        message = Class(pattern, i);
    } else if (c == '\\') {
        if (i + 1 < pattern.size()) {
            message = Escape(pattern[i + 1]);
            i += 2;
        } else {
            Put(kOpChr);  // a "\" that ends the pattern stands for itself
            Put('\\');
            ++i;
        }
    } else {
        if (c == '.') {
            Put(kOpAny);
        } else if (c == '^' && i == 0) {
            Put(kOpBol);
        } else if (c == '$' && (i + 1 == pattern.size() || pattern[i + 1] == '\0')) {
            Put(kOpEol);
        } else if (plainParentheses_ && c == '(') {
            message = OpenGroup();
        } else if (plainParentheses_ && c == ')') {
            message = CloseGroup();
        } else {
            Character(c);
        }
        ++i;
    }
    previous_ = start;
    hasPrevious_ = true;
    return message;
}

const char* ProgramBuilder::Escape(char c) {
    if (!plainParentheses_ && c == '(') {
        return OpenGroup();
    }
    if (!plainParentheses_ && c == ')') {
        return CloseGroup();
    }
    if (c == '<') {
        Put(kOpBow);
        return nullptr;
    }
    if (c == '>') {
        if (hasPrevious_ && PreviousOpcode() == kOpBow) {
            return "Null pattern inside \\<\\>";
        }
        Put(kOpEow);
        return nullptr;
    }
    if (c >= '1' && c <= '9') {
        const int n = c - '0';
        if (openCount_ > 0 && open_[openCount_ - 1] == n) {
            return "Cyclical reference";
        }
        if (n >= nextGroup_) {
            return "Undetermined reference";
        }
        for (int k = 0; k < openCount_; ++k) {
            referencesOpenGroup_ = referencesOpenGroup_ || open_[k] == n;
        }
        Put(kOpRef);
        Put(static_cast<std::uint8_t>(n));
        return nullptr;
    }
    Put(kOpChr);
    Put(static_cast<std::uint8_t>(Escaped(c)));
    return nullptr;
}

// An ordinary character: itself, or without case sensitivity a class of it and its other case.
void ProgramBuilder::Character(char c) {
    if (caseSensitive_) {
        Put(kOpChr);
        Put(static_cast<std::uint8_t>(c));
        return;
    }
    AddToSet(c, true);
    Put(kOpCcl);
    for (std::uint8_t& byte : set_) {
        Put(byte);
        byte = 0;
    }
}

void ProgramBuilder::AddToSet(char c, bool bothCases) {
    const auto value = static_cast<unsigned char>(c);
    set_[value / 8] |= static_cast<std::uint8_t>(1u << (value % 8));
    if (bothCases && !caseSensitive_ && IsAsciiLetter(c)) {
        AddToSet(OtherCase(c), false);
    }
}

// pattern[i] is "["; on success i moves past the closing "]".
const char* ProgramBuilder::Class(std::string_view pattern, std::size_t& i) {
    std::size_t j = i + 1;
    bool complement = false;
    if (j < pattern.size() && pattern[j] == '^') {
        complement = true;
        ++j;
    }
    char last = '\0';
    if (j < pattern.size() && (pattern[j] == '-' || pattern[j] == ']')) {
        last = pattern[j++];
        AddToSet(last, false);
    }
    while (j < pattern.size() && pattern[j] != ']') {
        const char c = pattern[j];
        if (c == '-' && j + 1 < pattern.size() && pattern[j + 1] != ']') {
            // A range: the characters after the last one added up to its end, compared as
            // signed bytes; an end below the start adds nothing.
            const char to = pattern[j + 1];
            for (int v = static_cast<signed char>(last) + 1; v <= static_cast<signed char>(to);
                 ++v) {
                AddToSet(static_cast<char>(v), true);
            }
            last = to;
            j += 2;
        } else if (c == '\\' && j + 1 < pattern.size()) {
            last = Escaped(pattern[j + 1]);
            AddToSet(last, true);
            j += 2;
        } else {
            last = c;
            AddToSet(last, true);
            ++j;
        }
    }
    if (j >= pattern.size()) {
        set_.fill(0);
        return "Missing ]";
    }
    Put(kOpCcl);
    for (std::uint8_t& byte : set_) {
        Put(complement ? static_cast<std::uint8_t>(~byte) : byte);
        byte = 0;
    }
    i = j + 1;
    return nullptr;
}

const char* ProgramBuilder::Closure(bool oneOrMore) {
    if (!hasPrevious_) {
        return "Empty closure";
    }
    switch (PreviousOpcode()) {
        case kOpClo:
            return nullptr;  // already repeated: "x**" is "x*"
        case kOpBol:
        case kOpBot:
        case kOpEot:
        case kOpBow:
        case kOpEow:
        case kOpRef:
            return "Illegal closure";
        default:
            break;
    }
    const std::size_t itemSize = used_ - previous_;
    std::size_t repeated = previous_;
    if (oneOrMore) {
        if (!Fits(itemSize)) {
            return "Pattern too long";
        }
        std::memcpy(&program_[used_], &program_[previous_], itemSize);
        repeated = used_;
        used_ += itemSize;
    }
    if (!Fits(2)) {
        return "Pattern too long";
    }
    std::memmove(&program_[repeated + 1], &program_[repeated], itemSize);
    program_[repeated] = kOpClo;
    ++used_;
    Put(kOpEnd);
    previous_ = repeated;
    return nullptr;
}

const char* ProgramBuilder::OpenGroup() {
    if (nextGroup_ > kMaxGroups) {
        return messages_.tooMany;
    }
    open_[openCount_++] = nextGroup_;
    Put(kOpBot);
    Put(static_cast<std::uint8_t>(nextGroup_++));
    return nullptr;
}

const char* ProgramBuilder::CloseGroup() {
    if (hasPrevious_ && PreviousOpcode() == kOpBot) {
        return messages_.empty;
    }
    if (openCount_ == 0) {
        return messages_.unmatchedClose;
    }
    Put(kOpEot);
    Put(static_cast<std::uint8_t>(open_[--openCount_]));
    return nullptr;
}

// The first character that the program tests outside a closure: every match holds it. -1 when
// there is none (or it is the zero byte, which the text's end reads as).
int RequiredCharacter(const std::array<std::uint8_t, CRegExp::kProgramSize>& program) {
    std::size_t pc = 0;
    while (pc < program.size()) {
        switch (program[pc]) {
            case kOpChr:
                return program[pc + 1] != 0 ? program[pc + 1] : -1;
            case kOpAny:
            case kOpBol:
            case kOpEol:
            case kOpBow:
            case kOpEow:
                pc += 1;
                break;
            case kOpBot:
            case kOpEot:
            case kOpRef:
                pc += 2;
                break;
            case kOpCcl:
                pc += 1 + CRegExp::kSetSize;
                break;
            case kOpClo:
                // The repeated item may be matched no time at all; what follows its end counts.
                pc += 1;
                pc += program[pc] == kOpCcl
                          ? 1 + CRegExp::kSetSize
                          : (program[pc] == kOpChr || program[pc] == kOpRef ? 2 : 1);
                if (pc >= program.size() || program[pc] != kOpEnd) {
                    return -1;
                }
                pc += 1;
                break;
            default:
                return -1;
        }
    }
    return -1;
}

}  // namespace

const char* CRegExp::Compile(const char* pattern, int length, bool caseSensitive,
                             bool plainParentheses) {
    if (pattern == nullptr || length == 0) {
        return compiled_ ? nullptr : "No previous regular expression";
    }
    compiled_ = false;
    referencesOpenGroup_ = false;
    requiredCharacter_ = -1;
    if (length < 0) {
        program_[0] = kOpEnd;
        compiled_ = true;
        return nullptr;
    }
    ProgramBuilder builder(program_, classBuffer_, caseSensitive, plainParentheses);
    const char* message =
        builder.Build(std::string_view(pattern, static_cast<std::size_t>(length)));
    if (message != nullptr) {
        program_[0] = kOpEnd;
        return message;
    }
    compiled_ = true;
    referencesOpenGroup_ = builder.ReferencesOpenGroup();
    requiredCharacter_ = RequiredCharacter(program_);
    return nullptr;
}
