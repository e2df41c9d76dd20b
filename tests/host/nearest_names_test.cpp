#include "nearest_names.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

TEST(NearestNames, SuggestsTheNamesOneSlipAway) {
    const Names commands{"build", "rebuild", "compile", "clean", "config add", "config remove"};
    struct Case {
        const char* word;
        Names nearest;
    } const cases[] = {
        {"biuld", {"build"}},                         // two letters swapped
        {"buld", {"build"}},                          // one left out
        {"Build", {"build"}},                         // case
        {"clen", {"clean"}},                          //
        {"config ad", {"config add"}},                //
        {"config", {"config add", "config remove"}},  // the start of several
        {"fly", {}},                                  // nothing near
        {"x", {}},                                    //
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestNames(c.word, commands), c.nearest) << c.word;
    }
    EXPECT_EQ(DidYouMean("biuld", commands), "; did you mean 'build'?");
    EXPECT_EQ(DidYouMean("config", {"config add", "config remove"}),
              "; did you mean one of 'config add', 'config remove'?");
    EXPECT_EQ(DidYouMean("fly", commands), "");
}

}  // namespace
