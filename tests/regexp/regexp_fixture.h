// A compiled expression over the filter's character types, with searches over plain strings.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "regexp/char_source.h"
#include "regexp/diagnostic_filter.h"
#include "regexp/regexp.h"

// What a search found: the start and length of the match, or -1 for none.
struct Found {
    int start = -1;
    int length = -1;
    friend bool operator==(const Found&, const Found&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Found& f) {
        return out << "{" << f.start << ", " << f.length << "}";
    }
};
inline constexpr Found kNoMatch{};

class RegExpTest : public ::testing::Test {
protected:
    const char* Compile(std::string_view pattern, bool caseSensitive = true,
                        bool plainParentheses = true) {
        return re.Compile(pattern.data(), static_cast<int>(pattern.size()), caseSensitive,
                          plainParentheses);
    }

    // Searches [start, end) of text; an end of -2 stands for the text's length. The engine reads
    // a TextCharSource directly and any other source through GetAt: both must agree.
    Found Search(std::string_view text, int start = 0, int end = -2) {
        const TextCharSource source(text.data(), static_cast<int>(text.size()));
        if (end == -2) {
            end = static_cast<int>(text.size());
        }
        const Wrapped wrapped(source);
        const Found through = Run(wrapped, start, end);
        const Found direct = Run(source, start, end);
        EXPECT_EQ(direct, through) << "the two ways of reading the text disagree";
        return direct;
    }

    Found Run(const CharSource& source, int start, int end) {
        if (!re.Execute(source, start, end)) {
            return kNoMatch;
        }
        return {re.GroupStart(0), re.GroupEnd(0) - re.GroupStart(0)};
    }

    // Another CharSource, which the engine can only read through GetAt.
    class Wrapped final : public CharSource {
    public:
        explicit Wrapped(const CharSource& inner) : inner_(inner) {}
        char GetAt(int position) const override { return inner_.GetAt(position); }

    private:
        const CharSource& inner_;
    };

    CharacterTypeTable types = MakeCharacterTypes(true);
    CRegExp re{&types};
};
