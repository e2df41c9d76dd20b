#include "regexp/diagnostic_filter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <new>
#include <span>
#include <utility>

#include "platform/path_parts.h"
#include "regexp/char_source.h"
#include "regexp/diagnostic_lines.h"

namespace {

// Extra room for a rewritten line beyond the length of the line itself.
constexpr std::size_t kRewriteRoom = 1024;

// The folder above a parent folder that ends in "\"; the parent itself at the top.
std::string_view FolderAbove(std::string_view parent) {
    if (parent.empty() || parent.back() != '\\') {
        return parent;
    }
    const std::string_view above = platform::FolderWithSeparatorOf(platform::FolderOf(parent));
    return above.empty() ? parent : above;
}

// Whether the line expression cuts the text after each line feed, and whatever follows the last
// one is the last line: it compiles to the program of "^[^\n]*\n".
bool SplitsAtLineFeeds(const CRegExp& lines, const CharacterTypeTable& types) {
    static constexpr std::string_view kLineFeedLines = "^[^\n]*\n";
    CRegExp reference(&types);
    if (reference.Compile(kLineFeedLines.data(), static_cast<int>(kLineFeedLines.size()), true,
                          true) != nullptr) {
        return false;
    }
    return std::ranges::equal(lines.Program(), reference.Program());
}

}  // namespace

CharacterTypeTable MakeCharacterTypes(bool wordMode) {
    CharacterTypeTable types{};
    for (int c = 0; c < 256; ++c) {
        std::uint8_t type = kOtherCharacter;
        if (c == '\n' || c == '\r') {
            type = kLineBreakCharacter;
        } else if (c < 33) {
            type = kBlankCharacter;
        } else if (wordMode && (c >= 128 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (c >= '0' && c <= '9') || c == '_')) {
            type = kWordCharacter;
        }
        types[c] = type;
    }
    return types;
}

LineClassifier::LineClassifier(std::string_view errorKeyword, std::string_view warningKeyword)
    : words_{{{errorKeyword, 1},
              {"Error", 1},
              {warningKeyword, 2},
              {"Warning", 2},
              {"undefined", 3},
              {"unknow", 3},
              {"illegal", 3},
              {"fatal", 3}}} {
    bool everyWordPaired = true;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const std::string_view text = words_[i].text;
        if (text.empty()) {
            everyLine_ = std::min(everyLine_, words_[i].rule);  // an empty word is in every line
            continue;
        }
        startsWith_[static_cast<unsigned char>(text[0])] |= static_cast<std::uint8_t>(1u << i);
        everyWordPaired = everyWordPaired && text.size() >= 2;
        const auto first = static_cast<unsigned char>(text[0]);
        const unsigned char second = text.size() >= 2 ? static_cast<unsigned char>(text[1]) : 0;
        bool known = false;
        for (std::size_t pair = 0; pair < pairs_; ++pair) {
            known = known || (firsts_[pair][0] == first && seconds_[pair][0] == second);
        }
        if (!known) {
            firsts_[pairs_] = Block{} + first;
            seconds_[pairs_] = Block{} + second;
            ++pairs_;
        }
    }
    if (!everyWordPaired) {
        pairs_ = 0;
    }
}

int LineClassifier::BestAt(std::string_view line, std::size_t at, int best) const {
    const char* const text = line.data();
    for (unsigned candidates = startsWith_[static_cast<unsigned char>(text[at])]; candidates != 0;
         candidates &= candidates - 1) {
        const Word& word = words_[static_cast<std::size_t>(std::countr_zero(candidates))];
        const std::size_t length = word.text.size();
        if (word.rule < best && line.size() - at >= length &&
            (length == 1 || text[at + 1] == word.text[1]) &&
            std::memcmp(text + at, word.text.data(), length) == 0) {
            best = word.rule;
        }
    }
    return best;
}

LineKind LineClassifier::Classify(std::string_view line) const {
    // The line is read once, and a word of the first rule ends the reading. Most lines hold no
    // word at all: 16 positions at a time are compared with the pairs of characters that begin
    // the words, and only where one stands are the words compared. The rest of the line, and
    // every position when a word is shorter than two characters, one by one.
    int best = everyLine_;
    const std::size_t size = line.size();
    std::size_t at = 0;
    if (pairs_ != 0) {
        using Mask = signed char __attribute__((vector_size(16)));
        for (; at + 17 <= size && best > 1; at += 16) {
            Block here;
            Block next;
            std::memcpy(&here, line.data() + at, sizeof here);
            std::memcpy(&next, line.data() + at + 1, sizeof next);
            Mask found{};
            for (std::size_t pair = 0; pair < pairs_; ++pair) {
                found |= (here == firsts_[pair]) & (next == seconds_[pair]);
            }
            std::uint64_t halves[2];
            std::memcpy(halves, &found, sizeof halves);
            if ((halves[0] | halves[1]) == 0) {
                continue;
            }
            for (std::size_t k = 0; k < 16 && best > 1; ++k) {
                if (found[k] != 0) {
                    best = BestAt(line, at + k, best);
                }
            }
        }
    }
    for (; at < size && best > 1; ++at) {
        best = BestAt(line, at, best);
    }
    return best == 1 || best == 3 ? LineKind::kError
           : best == 2            ? LineKind::kWarning
                                  : LineKind::kPlain;
}

bool LineClassifier::AddWords(LineScan& scan) const {
    if (everyLine_ != 4) {
        return false;
    }
    return std::ranges::all_of(words_,
                               [&scan](const Word& word) { return scan.AddWord(word.text); });
}

LineKind ClassifyLine(std::string_view line, std::string_view errorKeyword,
                      std::string_view warningKeyword) {
    return LineClassifier(errorKeyword, warningKeyword).Classify(line);
}

std::string_view FolderAboveBase(std::string_view base) {
    const std::string_view parent = platform::FolderWithSeparatorOf(base);
    return parent.empty() ? base : parent;
}

void FixRelativePath(std::string& line, std::string_view base) {
    FixRelativePath(line, base, FolderAboveBase(base));
}

void FixRelativePath(std::string& line, std::string_view base, std::string_view parent) {
    const std::size_t up = line.find("..\\");
    if (up != std::string::npos) {
        std::size_t cut = up + 3;
        while (line.compare(cut, 3, "..\\") == 0) {
            parent = FolderAbove(parent);
            cut += 3;
        }
        line.replace(0, cut, parent);
    }
    const std::size_t here = line.find(".\\");
    if (here != std::string::npos) {
        line.replace(0, here + 1, base);
    }
}

DiagnosticFilter::DiagnosticFilter(const char* text, int length, std::string baseFolder)
    : text_(text),
      length_(text != nullptr && length > 0 ? length : 0),
      base_(std::move(baseFolder)),
      parentLength_(FolderAboveBase(base_).size()),
      types_(MakeCharacterTypes(true)) {
    if (length_ > 0) {
        capacity_ = kInitialCapacity;
        result_.reserve(capacity_);
    }
}

bool DiagnosticFilter::Run(const char* linePattern, const char* locationPattern,
                           const char* replacement, const char* errorKeyword,
                           const char* warningKeyword) {
    if (linePattern == nullptr || locationPattern == nullptr || replacement == nullptr ||
        errorKeyword == nullptr || warningKeyword == nullptr) {
        return false;
    }
    result_.clear();
    errors_ = 0;
    warnings_ = 0;
    inQuote_ = false;
    regions_.clear();

    CRegExp lines(&types_);
    CRegExp location(&types_);
    if (lines.Compile(linePattern, static_cast<int>(std::strlen(linePattern)), true, true) !=
            nullptr ||
        location.Compile(locationPattern, static_cast<int>(std::strlen(locationPattern)), true,
                         true) != nullptr) {
        return false;
    }

    const TextCharSource source(text_, length_);
    const LineClassifier keywords(errorKeyword, warningKeyword);
    // Most lines of a build's output are commands that no check changes or counts: no location
    // can match a line without the character that each of its matches holds, the counting and
    // the quotes of GCC and ld look for ":" and "`", and the words for themselves. Where the lines
    // end at line feeds, such a line only has its path fixed.
    LineScan marks;
    const int required = location.NeededCharacter();
    const bool scanned = required >= 0 && SplitsAtLineFeeds(lines, types_) &&
                         marks.AddCharacter(':') && marks.AddCharacter('`') &&
                         marks.AddCharacter(static_cast<unsigned char>(required)) &&
                         keywords.AddWords(marks);
    marks.NotePair('.', '\\');
    LineScan::Line line;
    int from = 0;
    try {
        while (scanned && from < length_) {
            marks.Next(text_, static_cast<std::size_t>(from), static_cast<std::size_t>(length_),
                       line);
            const int end = static_cast<int>(line.end);
            const std::string_view raw(text_ + from, static_cast<std::size_t>(end - from));
            if (line.marked) {
                TakeLine(location, from, end, replacement, keywords);
            } else if (inQuote_ && ContinuesSourceQuote(raw)) {
                Append(raw);
            } else {
                inQuote_ = false;  // a located diagnostic has a ":"
                TakePlainLine(raw, line);
            }
            from = end;
        }
        while (from < length_) {
            int start = from;
            int end = length_;
            // A line match that does not move on, and whatever follows the last line feed, end
            // the text as its last line.
            if (lines.Execute(source, from, length_) && lines.GroupEnd(0) > from) {
                start = lines.GroupStart(0);
                end = std::min(lines.GroupEnd(0), length_);
            }
            TakeLine(location, start, end, replacement, keywords);
            from = end;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return from > 0;
}

void DiagnosticFilter::TakeLine(CRegExp& location, int start, int end, const char* replacement,
                                const LineClassifier& keywords) {
    const auto size = static_cast<std::size_t>(end - start);
    const std::string_view raw(text_ + start, size);
    // The source GCC quotes is shown as it stands: neither rewritten nor made absolute, since a
    // quoted line may hold anything, "..\" and "x:1:" alike.
    if (inQuote_ && ContinuesSourceQuote(raw)) {
        Append(raw);
        return;
    }
    inQuote_ = IsLocatedDiagnostic(raw);

    // The location expression sees the text only up to the end of the line. Its characters and
    // classes compare past the end of a search, so over the whole text "[^0-9]:" could take this
    // line's line feed and the next line's colon, and the next line would be copied into this
    // one and counted twice.
    const TextCharSource source(text_, end);
    bool rewritten = false;
    if (location.Execute(source, start, end)) {
        const std::size_t room = size + kRewriteRoom;
        if (work_.size() < room) {
            work_.resize(room);
        }
        rewritten = location.Substitute(source, replacement, work_.data(), room);
    }
    if (rewritten) {
        line_.assign(work_.data());
    } else {
        line_.assign(raw);
    }

    // The line counts before its path is fixed: a project folder named "Errors" must not turn a
    // line into an error, nor may the prefix that the fix drops hide one.
    switch (Count(raw, line_, keywords)) {
        case LineKind::kError:
            ++errors_;
            break;
        case LineKind::kWarning:
            ++warnings_;
            break;
        case LineKind::kPlain:
            break;
    }
    AppendFixed();
}

// Appends line_ with its path fixed.
void DiagnosticFilter::AppendFixed() {
    FixRelativePath(line_, base_, std::string_view(base_).substr(0, parentLength_));
    Append(line_);
}

// A line that no location matches, that counts for nothing and follows no diagnostic, with its
// path fixed: what FixRelativePath makes of it, without copying it first.
void DiagnosticFilter::TakePlainLine(std::string_view raw, const LineScan::Line& scanned) {
    const std::string_view base(base_);
    const std::string_view parent = base.substr(0, parentLength_);
    if (scanned.noteCount > LineScan::kMaxNotes) {
        line_.assign(raw);
        AppendFixed();
        return;
    }
    // Each "..\" holds a ".\" one place on, each noted.
    const std::span notes(scanned.notes.data(), scanned.noteCount);
    std::string_view head;
    std::string_view tail = raw;
    std::size_t cut = 0;
    if (const auto up = std::ranges::find_if(
            notes, [raw](std::size_t at) { return at > 0 && raw[at - 1] == '.'; });
        up != notes.end()) {
        std::string_view above = parent;
        cut = *up + 2;
        while (raw.substr(cut).starts_with("..\\")) {
            above = FolderAbove(above);
            cut += 3;
        }
        head = above;
        tail = raw.substr(cut);
        // A ".\" in the folder itself, or across its end, is left to the general fix.
        if (above.find(".\\") != std::string_view::npos ||
            (above.ends_with('.') && tail.starts_with('\\'))) {
            line_.assign(raw);
            AppendFixed();
            return;
        }
    }
    if (const auto here = std::ranges::find_if(notes, [cut](std::size_t at) { return at >= cut; });
        here != notes.end()) {
        head = base;
        tail = raw.substr(*here + 1);
    }
    Append(head, tail);
}

// How the line as the tool printed it (raw) and as rewritten (line) counts.
LineKind DiagnosticFilter::Count(std::string_view raw, std::string_view line,
                                 const LineClassifier& keywords) {
    const LinkerLine linker = ReadLinkerLine(raw);
    switch (linker.kind) {
        case LinkerLineKind::kContext:
            return LineKind::kPlain;
        case LinkerLineKind::kDriverClosing:
            if (errors_ != 0) {
                return LineKind::kPlain;
            }
            break;
        case LinkerLineKind::kRegion:
            return regions_.emplace(linker.region).second ? LineKind::kError : LineKind::kPlain;
        case LinkerLineKind::kProblem:
        case LinkerLineKind::kOther:
            break;
    }
    const LineKind kind = keywords.Classify(line);
    if (kind == LineKind::kPlain && linker.kind == LinkerLineKind::kProblem) {
        return LineKind::kError;
    }
    return kind;
}

// The result grows geometrically, so that a long text costs time in proportion to its length.
void DiagnosticFilter::Append(std::string_view line, std::string_view more) {
    const std::size_t needed = result_.size() + line.size() + more.size() + 1;
    if (needed > capacity_) {
        capacity_ = std::max(needed, 2 * capacity_);
        result_.reserve(capacity_);
    }
    result_.append(line);
    result_.append(more);
}
