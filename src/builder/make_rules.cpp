#include "builder/make_rules.h"

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

class RuleReader {
public:
    explicit RuleReader(std::string_view text) : text_(text) {}

    std::vector<MakeRule> Read() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\n') {
                ++at_;
                EndLine();
            } else if (IsLineEndAt(at_)) {
                at_ += 2;  // CR LF
                EndLine();
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++at_;
                EndName();
            } else if (c == '\\') {
                ReadBackslashes();
            } else if (c == '$') {
                // "$$" is one "$"; a "$" before anything else stays as it is.
                at_ += at_ + 1 < text_.size() && text_[at_ + 1] == '$' ? 2 : 1;
                name_ += '$';
            } else if (c == '#') {
                SkipComment();
            } else if (c == ':' && !colonSeen_ && !IsDriveColon()) {
                ++at_;
                EndName();
                colonSeen_ = true;
                if (at_ < text_.size() && text_[at_] == ':') {
                    ++at_;  // a double-colon rule
                }
            } else {
                name_ += c;
                ++at_;
            }
        }
        EndLine();
        return std::move(rules_);
    }

private:
    // A line feed, or a carriage return and a line feed, at position.
    bool IsLineEndAt(std::size_t position) const {
        if (position >= text_.size()) {
            return false;
        }
        return text_[position] == '\n' || (text_[position] == '\r' && position + 1 < text_.size() &&
                                           text_[position + 1] == '\n');
    }

    std::size_t LineEndSize(std::size_t position) const { return text_[position] == '\n' ? 1 : 2; }

    // A colon right after a name of one letter and before a path separator (not a backslash that
    // continues the line) is a drive's.
    bool IsDriveColon() const {
        if (name_.size() != 1 || !IsAsciiLetter(name_[0]) || at_ + 1 >= text_.size()) {
            return false;
        }
        const char next = text_[at_ + 1];
        return next == '/' || (next == '\\' && at_ + 2 < text_.size() && !IsLineEndAt(at_ + 2));
    }

    // A run of backslashes and what follows it.
    void ReadBackslashes() {
        std::size_t run = 0;
        while (at_ + run < text_.size() && text_[at_ + run] == '\\') {
            ++run;
        }
        const std::size_t after = at_ + run;
        const bool odd = run % 2 == 1;
        if (after < text_.size() && (text_[after] == ' ' || text_[after] == '\t')) {
            // Odd: half the run and the blank belong to the name. Even: the run ends the name.
            if (odd) {
                name_.append(run / 2, '\\');
                name_ += text_[after];
                at_ = after + 1;
            } else {
                name_.append(run, '\\');
                at_ = after;
            }
        } else if (after < text_.size() && text_[after] == '#') {
            name_.append(run - 1, '\\');
            name_ += '#';
            at_ = after + 1;
        } else if (odd && (after == text_.size() || IsLineEndAt(after))) {
            // The last backslash continues the line; the others are the name's.
            name_.append(run - 1, '\\');
            at_ = after == text_.size() ? after : after + LineEndSize(after);
            EndPhysicalLine();
        } else {
            name_.append(run, '\\');
            at_ = after;
        }
    }

    // Up to the line's end, which still ends the rule.
    void SkipComment() {
        EndName();
        while (at_ < text_.size() && !IsLineEndAt(at_)) {
            ++at_;
        }
    }

    void EndName() {
        if (name_.empty()) {
            return;
        }
        if (colonSeen_) {
            rule_.prerequisites.push_back({std::move(name_), false});
        } else {
            rule_.targets.push_back(std::move(name_));
        }
        name_.clear();
    }

    // The end of a line of the text, which a continuation does not end the rule at.
    void EndPhysicalLine() {
        EndName();
        if (rule_.prerequisites.size() > lineStart_) {
            rule_.prerequisites.back().endsLine = true;
        }
        lineStart_ = rule_.prerequisites.size();
    }

    void EndLine() {
        EndPhysicalLine();
        if (colonSeen_) {
            rules_.push_back(std::move(rule_));
        }
        rule_ = MakeRule();
        colonSeen_ = false;
        lineStart_ = 0;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string name_;
    MakeRule rule_;
    bool colonSeen_ = false;
    // The number of prerequisites the rule had when the current line of the text began.
    std::size_t lineStart_ = 0;
    std::vector<MakeRule> rules_;
};

}  // namespace

std::vector<MakeRule> ReadMakeRules(std::string_view text) {
    return RuleReader(text).Read();
}
