/*
 * Checks ElementString, which owns one heap copy of a text along with its length and allocated
 * size. The tests assign texts, null and parts of the string itself, then check the fields and the
 * blocks held. Throughout, a string that holds no text is distinct from one that holds "".
 */
#include <cstring>

#include <gtest/gtest.h>

#include "document/allocation_watch.h"
#include "document/project_element.h"

namespace {

// An ElementString that frees its text at the end of the test.
struct OwnedString {
    // Value-initialized, so Assign and Clear start from a null text and not from leftover bytes.
    ElementString string{};
    OwnedString() = default;
    explicit OwnedString(const char* text) { string.Assign(text); }
    ~OwnedString() { string.Clear(); }
};

TEST(DocumentString, AssignAllocatesTheLengthPlusOne) {
    struct Case {
        const char* text;
        std::uint32_t length;
    };
    // Length counts bytes, not characters: the last text has six bytes, so length is 6 and
    // allocated is 7 with the terminator.
    for (const Case& c : {Case{"abc", 3}, Case{"", 0}, Case{"\xe4\xb8\xad\xe6\x96\x87", 6}}) {
        OwnedString owned;
        AllocationWatch watch;
        ASSERT_TRUE(owned.string.Assign(c.text));
        EXPECT_EQ(watch.NothrowAllocations(), 1u);
        EXPECT_EQ(owned.string.length, c.length) << c.text;
        EXPECT_EQ(owned.string.allocated, c.length + 1) << c.text;
        // Even "" counts as text: it holds one allocated byte for the terminator, so IsEmpty is
        // false.
        EXPECT_FALSE(owned.string.IsEmpty()) << c.text;
        EXPECT_STREQ(owned.string.c_str(), c.text);
        EXPECT_NE(owned.string.c_str(), c.text);
    }
}

TEST(DocumentString, AssignNullEmptiesTheString) {
    OwnedString owned("abc");
    AllocationWatch watch;
    EXPECT_TRUE(owned.string.Assign(nullptr));
    EXPECT_TRUE(owned.string.IsEmpty());
    EXPECT_EQ(owned.string.text, nullptr);
    EXPECT_EQ(owned.string.length, 0u);
    EXPECT_STREQ(owned.string.c_str(), "");
    // The block of "abc" predates the watch, so freeing it gives -1.
    EXPECT_EQ(watch.Outstanding(), -1);
}

TEST(DocumentString, AssignTakesAPartOfItsOwnText) {
    OwnedString owned("hello");
    // The source lies inside the block being replaced, so it must be copied before that block is
    // freed. "hello" from offset 2 is "llo", which takes 4 bytes.
    ASSERT_TRUE(owned.string.Assign(owned.string.c_str() + 2));
    EXPECT_STREQ(owned.string.c_str(), "llo");
    EXPECT_EQ(owned.string.allocated, 4u);
}

TEST(DocumentString, AssignWithoutMemoryLeavesAnEmptyString) {
    OwnedString owned("old");
    // Created after "old" is stored, so the first allocation it sees, and fails, is the one for
    // "new".
    AllocationWatch watch(1);
    EXPECT_FALSE(owned.string.Assign("new"));
    EXPECT_TRUE(watch.Failed());
    EXPECT_TRUE(owned.string.IsEmpty());
    EXPECT_STREQ(owned.string.c_str(), "");
    EXPECT_EQ(watch.Outstanding(), -1);  // the old text is freed, nothing new is held
}

TEST(DocumentString, EqualOnlyWhenBothHoldTheSameText) {
    struct Case {
        const char* left;   // null: a string that holds no text
        const char* right;  // null: no text, and the null pointer for Equals(const char*)
        bool equal;
    };
    const Case cases[] = {
        {nullptr, nullptr, false},
        {nullptr, "", false},
        {"", nullptr, false},
        {"", "", true},
        {"a", "a", true},
        {"a", "b", false},
        {"a", "ab", false},
        {"ab", "a", false},
        {"Configuration", "configuration", false},
    };
    // Both overloads must agree. Two strings without text are not equal, so an unnamed element
    // never matches a search by name, not even one for null.
    for (const Case& c : cases) {
        OwnedString left(c.left);
        OwnedString right(c.right);
        EXPECT_EQ(left.string.Equals(right.string), c.equal)
            << (c.left ? c.left : "<none>") << " / " << (c.right ? c.right : "<none>");
        EXPECT_EQ(left.string.Equals(c.right), c.equal)
            << (c.left ? c.left : "<none>") << " / " << (c.right ? c.right : "<null>");
    }
}

}  // namespace
