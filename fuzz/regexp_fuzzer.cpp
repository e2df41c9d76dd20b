// Drives Compile, Execute and Substitute with any pattern, text and template.
//
// Input: one byte of flags (bit 0 case-sensitive, bit 1 plain parentheses, bits 2 to 4 where the
// search starts, bits 5 and 6 where it ends, both around the text), one byte of pattern
// length, the pattern, one byte of template length, the template, one byte that sets the size of
// the output buffer, and the rest is the text. Missing parts are empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "reference_matcher.h"
#include "regexp/char_source.h"
#include "regexp/diagnostic_filter.h"
#include "regexp/regexp.h"

namespace {

// The matcher backtracks one position at a time for each closure, so a pattern with many
// closures over a long text takes time that grows with the text to the power of their number
// and one more. The harness keeps both small enough that every input runs in milliseconds: three
// closures before a part that never matches (".+.+.+.x" over 128 characters without an "x") take
// seconds in the instrumented build, so with three the text is shorter.
constexpr int kMaxClosures = 3;
constexpr std::size_t kMaxText = 128;
constexpr std::size_t kMaxTextForMostClosures = 48;

// A source the engine can only read through GetAt.
class Wrapped final : public CharSource {
public:
    explicit Wrapped(const CharSource& inner) : inner_(inner) {}
    char GetAt(int position) const override { return inner_.GetAt(position); }

private:
    const CharSource& inner_;
};

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t flags = in.Byte();
    const std::string_view patternPart = in.Take(in.Byte());
    const std::string templatePart(in.Take(in.Byte()));
    const std::size_t outputSize = in.Byte();

    int closures = 0;
    for (char c : patternPart) {
        closures += c == '*' || c == '+';
    }
    if (closures > kMaxClosures) {
        return -1;  // not added to the corpus
    }
    const std::string_view textPart =
        in.Take(closures == kMaxClosures ? kMaxTextForMostClosures : kMaxText);

    // Exact-size copies, so that any read past them shows.
    std::vector<char> pattern(patternPart.begin(), patternPart.end());
    std::vector<char> text(textPart.begin(), textPart.end());
    const int length = static_cast<int>(text.size());

    static const CharacterTypeTable types = MakeCharacterTypes(true);
    CRegExp re(&types);
    const char* message =
        re.Compile(pattern.data(), static_cast<int>(pattern.size()), flags & 1, flags & 2);
    Check((message == nullptr) == re.IsCompiled() || pattern.empty());
    if (message != nullptr) {
        Check(re.Program()[0] == kOpEnd);
    }

    // The range may begin before the text and end past it, where every position reads as 0.
    const TextCharSource source(text.data(), length);
    const int start = length > 0 ? ((flags >> 2) & 7) % (length + 3) - 2 : ((flags >> 2) & 3) - 2;
    const int end = length + ((flags >> 5) & 3) - 1;
    const bool found = re.Execute(source, start, end);
    Check(!found || message == nullptr);
    Check(!re.MatchFault());

    // The engine reads a TextCharSource directly; through GetAt alone it must find the same.
    const Wrapped wrapped(source);
    CRegExp again(&types);
    again.Compile(pattern.data(), static_cast<int>(pattern.size()), flags & 1, flags & 2);
    Check(again.Execute(wrapped, start, end) == found);
    for (int n = 0; n < CRegExp::kGroupCount; ++n) {
        Check(again.GroupStart(n) == re.GroupStart(n) && again.GroupEnd(n) == re.GroupEnd(n));
    }
    // The matcher written the plain way finds the same match and the same groups.
    ReferenceMatcher reference(re.Program(), types);
    Check(reference.Execute(source, start, end) == found);
    for (int n = 0; n < CRegExp::kGroupCount; ++n) {
        Check(reference.starts[n] == re.GroupStart(n) && reference.ends[n] == re.GroupEnd(n));
    }
    if (!found) {
        for (int n = 0; n < CRegExp::kGroupCount; ++n) {
            Check(re.GroupStart(n) == -1 && re.GroupEnd(n) == -1);
        }
        return 0;
    }
    // A match starts inside the range; "$" alone matches at its end even when that lies before
    // its start.
    Check(re.GroupStart(0) >= (start < end ? start : end));
    Check(re.GroupStart(0) <= (start < end ? end : start));
    Check(re.GroupEnd(0) >= re.GroupStart(0));

    // The same template into a buffer of any size and into a large one: the small one succeeds
    // exactly when the large one's text fits, with the same text, and is never written past.
    std::vector<char> small(outputSize);
    static std::vector<char> large(255 * (kMaxText + 1) + 1);  // room for any template
    const bool inSmall = re.Substitute(source, templatePart.c_str(), small.data(), small.size());
    const bool inLarge = re.Substitute(source, templatePart.c_str(), large.data(), large.size());
    static std::vector<char> throughGetAt(large.size());
    Check(again.Substitute(wrapped, templatePart.c_str(), throughGetAt.data(),
                           throughGetAt.size()) == inLarge);
    Check(!inLarge || std::strcmp(throughGetAt.data(), large.data()) == 0);
    if (inLarge) {
        const std::size_t needed = std::strlen(large.data()) + 1;
        Check(inSmall == (needed <= small.size()));
        if (inSmall) {
            Check(std::strcmp(small.data(), large.data()) == 0);
        }
    } else {
        Check(!inSmall);
    }
    return 0;
}
