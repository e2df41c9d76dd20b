// The known names nearest to a word that is none of them, for "did you mean" in a message: by
// edit distance (insertions, deletions, substitutions and swaps of neighbours, letters compared
// without regard to case), as git suggests commands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The names nearest to word, in their order; only those close enough to be a slip of the
// fingers (at most a third of the word's letters wrong, and at least one right), or that begin
// with the word. Empty when none is.
std::vector<std::string> NearestNames(std::string_view word, const std::vector<std::string>& names);

// "; did you mean 'build'?" or "; did you mean one of 'a', 'b'?", or empty when no name is near.
std::string DidYouMean(std::string_view word, const std::vector<std::string>& names);
