// A fast reader for project texts in the form that lodestar itself writes: every element an
// object of "name", "attributes" and "children" in that order, every text a string of printable
// ASCII (with the escapes \" \\ \/ \b \f \n \r \t), nothing else. It reads such a text in one pass
// straight into elements, without a tree of JSON values in between. Anything else, well-formed
// or not, it leaves to ReadProjectText's full reader, which accepts every form the file may hold
// and says where a text goes wrong: for any text that it reads, it gives the tree that the full
// reader gives.
#pragma once

#include <string_view>

#include "document/project_element.h"

// The tree of a project text in lodestar's own plain form; null for any other text.
ProjectElement* ReadPlainProjectText(std::string_view text);
