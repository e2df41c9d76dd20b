// The in-place list of the path list editor without its window: editing, the keys, the button
// bar, moving and deleting, and what its view is told.
#include <functional>

#include <gmock/gmock.h>

#include "settings/list_box_ex.h"

namespace {

using ::testing::ElementsAre;
using Texts = std::vector<std::string>;

// Records what the list tells its window.
class RecordingView final : public ListBoxView {
public:
    // Each report adds one word, so a test can check both which reports were made and their order.
    void ItemsChanged() override { calls.push_back("items"); }
    void SelectionChanged() override { calls.push_back("selection"); }
    void EditorOpened() override { calls.push_back("open"); }
    void EditorTextPut() override { calls.push_back("put"); }
    void EditorClosed() override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

// A list whose browse button puts a fixed text into the editor, and which may refuse edits.
class TestList final : public CListBoxEx {
public:
    // Item indices start at 0, so the initial refusedIndex of -1 refuses none of them.
    bool CanEdit(int index) override { return index != refusedIndex; }
    // A result of 1 accepts the end of the edit and 0 refuses it. A refusal still closes the
    // editor, but the item keeps its old text.
    int OnEndEdit(int index, bool cancelled) override {
        ends.push_back({index, cancelled});
        return acceptEnd ? 1 : 0;
    }
    // The text goes into the open editor, not into the item; the item changes only when the edit
    // is ended and taken.
    void OnBrowse(int index) override {
        browsed.push_back(index);
        PutEditorText("picked");
    }
    int refusedIndex = -1;
    bool acceptEnd = true;
    std::vector<std::pair<int, bool>> ends;
    std::vector<int> browsed;
};

InPlaceNotification Key(int key) {
    return {InPlaceNotification::kKey, key, false};
}
// The flag tells whether the focus went to the editor or its button, which keeps the edit open, or
// elsewhere, which ends it. The key field is unused here and set to 0.
InPlaceNotification FocusLeft(bool toEditor) {
    return {InPlaceNotification::kFocusLeft, 0, toEditor};
}
InPlaceNotification BrowseClicked() {
    return {InPlaceNotification::kBrowseClicked, 0, false};
}

class ListBoxExTest : public ::testing::Test {
protected:
    // Tests with a table of cases call this again by hand to start each case with the same three
    // items. The calls are cleared last, so reports caused by the setup are not counted. It does
    // not reset refusedIndex, acceptEnd or the recorded ends.
    void SetUp() override {
        list.SetView(&view);
        list.SetItems({"a", "b", "c"});
        view.calls.clear();
    }
    TestList list;
    RecordingView view;
};

TEST_F(ListBoxExTest, NewThenEscapeRemovesTheNewEntry) {
    // New appends an empty item at index 3, selects it and opens the editor on it.
    list.OnBarCommand(CListBoxEx::kNew);
    EXPECT_THAT(list.Texts(), ElementsAre("a", "b", "c", ""));
    EXPECT_EQ(list.EditedIndex(), 3);
    EXPECT_EQ(list.CurrentIndex(), 3);
    EXPECT_EQ(list.EditorText(), "");
    EXPECT_TRUE(list.OnNotification(Key(CListBoxEx::kKeyEscape)));  // hide the editor
    EXPECT_THAT(list.Texts(), ElementsAre("a", "b", "c"));
    EXPECT_FALSE(list.Editing());
    // The removed entry was the current one and the last, so the selection falls back from 3 to 2.
    EXPECT_EQ(list.CurrentIndex(), 2);
    // The first "items" is for the entry added and the second for its removal, which comes after
    // the editor has closed.
    EXPECT_THAT(view.calls, ElementsAre("items", "open", "close", "items"));
    EXPECT_THAT(list.ends, ElementsAre(std::pair(3, true)));
}

TEST_F(ListBoxExTest, HowAnEditEnds) {
    struct Case {
        const char* name;
        int edited;
        const char* typed;
        InPlaceNotification end;
        bool acceptEnd;
        Texts texts;
        int current;
    };
    // Empty text taken by Enter or by a loss of focus deletes the item. The selection stays at the
    // same index if an item is left there, so deleting 1 selects "c"; deleting the last, 2, moves
    // it to 1.
    const Case cases[] = {
        {"Enter takes the text", 1, "x", Key(CListBoxEx::kKeyReturn), true, {"a", "x", "c"}, 1},
        {"focus elsewhere takes it", 2, "y", FocusLeft(false), true, {"a", "b", "y"}, 2},
        {"an emptied edit deletes", 1, "", Key(CListBoxEx::kKeyReturn), true, {"a", "c"}, 1},
        {"the last one emptied", 2, "", FocusLeft(false), true, {"a", "b"}, 1},
        {"Escape restores", 1, "x", Key(CListBoxEx::kKeyEscape), true, {"a", "b", "c"}, 1},
        // An entry that existed is never lost by Escape, whatever the editor held.
        {"Escape restores an emptied one",
         0,
         "",
         Key(CListBoxEx::kKeyEscape),
         true,
         {"a", "b", "c"},
         0},
        {"a refused end keeps the item",
         1,
         "x",
         Key(CListBoxEx::kKeyReturn),
         false,
         {"a", "b", "c"},
         1},
    };
    for (const Case& c : cases) {
        SetUp();
        list.acceptEnd = c.acceptEnd;
        ASSERT_TRUE(list.BeginEdit(c.edited)) << c.name;
        // The editor opens with the item's own text, so Enter without typing would keep the item
        // as it is.
        EXPECT_EQ(list.EditorText(), list.Texts()[static_cast<std::size_t>(c.edited)]);
        list.SetEditorText(c.typed);
        // True tells the window to hide the editor, and it is returned for a refused end as well.
        EXPECT_TRUE(list.OnNotification(c.end)) << c.name;
        EXPECT_FALSE(list.Editing()) << c.name;
        EXPECT_EQ(list.Texts(), c.texts) << c.name;
        EXPECT_EQ(list.CurrentIndex(), c.current) << c.name;
    }
}

TEST_F(ListBoxExTest, TheEditStaysOpenForTheBrowseButtonAndTheFocusWithinTheEditor) {
    ASSERT_TRUE(list.BeginEdit(1));
    // False means that the editor must stay visible. If this ended the edit, the button could not
    // be clicked without closing the editor it belongs to.
    EXPECT_FALSE(list.OnNotification(FocusLeft(true)));  // to the editor or its button
    EXPECT_FALSE(list.OnNotification(BrowseClicked()));
    EXPECT_TRUE(list.Editing());
    EXPECT_THAT(list.browsed, ElementsAre(1));
    EXPECT_EQ(list.EditorText(), "picked");
    EXPECT_THAT(view.calls, ElementsAre("selection", "open", "put"));
    EXPECT_TRUE(list.OnNotification(Key(CListBoxEx::kKeyReturn)));
    EXPECT_THAT(list.Texts(), ElementsAre("a", "picked", "c"));
}

TEST_F(ListBoxExTest, OneEditAtATime) {
    ASSERT_TRUE(list.BeginEdit(0));
    // A second edit is refused and does not end the first, so the edited index stays 0. Moving is
    // blocked for the same time, because it would shift the items under the open editor.
    EXPECT_FALSE(list.BeginEdit(2));
    EXPECT_EQ(list.EditedIndex(), 0);
    EXPECT_FALSE(list.CanStartDrag());
    EXPECT_FALSE(list.MoveItem(0, 2));
    // A report after the edit has ended changes nothing.
    list.EndEdit(true);
    // The window may still report a key or a loss of focus once the edit is over. The answer is
    // again to hide the editor, and the items are left alone.
    EXPECT_TRUE(list.OnNotification(Key(CListBoxEx::kKeyReturn)));
    EXPECT_THAT(list.Texts(), ElementsAre("a", "b", "c"));
    EXPECT_TRUE(list.CanStartDrag());

    // The two switches are checked separately: allowEdit blocks new edits and allowDrag blocks
    // dragging.
    list.allowEdit = false;
    EXPECT_FALSE(list.BeginEdit(0));
    list.allowEdit = true;
    list.allowDrag = false;
    EXPECT_FALSE(list.CanStartDrag());
}

TEST_F(ListBoxExTest, BeginningAnEdit) {
    list.Select(2);
    ASSERT_TRUE(list.BeginEdit(-1));  // the current item
    EXPECT_EQ(list.EditedIndex(), 2);
    list.EndEdit(true);
    ASSERT_TRUE(list.BeginEdit(7));  // beyond the last: a new item
    // An index past the end is not used as it stands: 7 in a list of three appends one item and
    // edits index 3.
    EXPECT_EQ(list.EditedIndex(), 3);
    EXPECT_EQ(list.Count(), 4);

    TestList empty;
    EXPECT_FALSE(empty.BeginEdit(-1));  // no current item
    // Index 0 equals the count of an empty list, so it too is past the end and creates an item.
    EXPECT_TRUE(empty.BeginEdit(0));
    EXPECT_EQ(empty.Count(), 1);
}

TEST_F(ListBoxExTest, MovingAtEitherEndDoesNothing) {
    struct Case {
        // The item selected before the move. The selection follows the moved item, so moving 1 up
        // leaves 0 selected.
        int current;
        std::function<void(TestList&)> act;
        Texts texts;
        int after;
    };
    // Up and Left move towards the start, Down and Right towards the end. For MoveItem the second
    // index is the final place: taking "a" from 0 to 2 gives b, c, a, with "a" at 2.
    const Case cases[] = {
        {0, [](TestList& l) { l.OnBarCommand(CListBoxEx::kMoveUp); }, {"a", "b", "c"}, 0},
        {2, [](TestList& l) { l.OnBarCommand(CListBoxEx::kMoveDown); }, {"a", "b", "c"}, 2},
        {0, [](TestList& l) { l.OnKey(CListBoxEx::kKeyUp, true); }, {"a", "b", "c"}, 0},
        {2, [](TestList& l) { l.OnKey(CListBoxEx::kKeyRight, true); }, {"a", "b", "c"}, 2},
        {1, [](TestList& l) { l.OnBarCommand(CListBoxEx::kMoveUp); }, {"b", "a", "c"}, 0},
        {1, [](TestList& l) { l.OnBarCommand(CListBoxEx::kMoveDown); }, {"a", "c", "b"}, 2},
        {1, [](TestList& l) { l.OnKey(CListBoxEx::kKeyLeft, true); }, {"b", "a", "c"}, 0},
        {1, [](TestList& l) { l.OnKey(CListBoxEx::kKeyDown, true); }, {"a", "c", "b"}, 2},
        {0, [](TestList& l) { l.MoveItem(0, 2); }, {"b", "c", "a"}, 2},  // a drop
        {2, [](TestList& l) { l.MoveItem(2, 0); }, {"c", "a", "b"}, 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SetUp();
        list.Select(cases[i].current);
        cases[i].act(list);
        EXPECT_EQ(list.Texts(), cases[i].texts) << "case " << i;
        EXPECT_EQ(list.CurrentIndex(), cases[i].after) << "case " << i;
    }
}

TEST_F(ListBoxExTest, TheListsKeys) {
    list.Select(1);
    // False leaves the key to the list window, which handles the selection itself.
    EXPECT_FALSE(list.OnKey(CListBoxEx::kKeyDown, false));  // plain arrows move the selection
    EXPECT_TRUE(list.OnKey(CListBoxEx::kKeyF2, false));
    EXPECT_EQ(list.EditedIndex(), 1);
    list.EndEdit(true);
    EXPECT_TRUE(list.OnKey(CListBoxEx::kKeyDelete, false));
    EXPECT_THAT(list.Texts(), ElementsAre("a", "c"));
    // The index stays at 1 after the deletion and now names "c".
    EXPECT_EQ(list.CurrentIndex(), 1);
    list.refusedIndex = 1;
    // F2 asks CanEdit as well, so no editor opens on the refused item.
    list.OnKey(CListBoxEx::kKeyF2, false);
    EXPECT_FALSE(list.Editing());
}

TEST_F(ListBoxExTest, DoubleClicks) {
    // BeginEdit takes -1 as the current item, so a click below the items must not be passed on as
    // an edit of whatever is selected.
    list.OnDoubleClick(-1);  // below the items
    EXPECT_FALSE(list.Editing());
    list.refusedIndex = 0;
    list.OnDoubleClick(0);
    EXPECT_FALSE(list.Editing());
    list.OnDoubleClick(2);
    EXPECT_EQ(list.EditedIndex(), 2);
}

TEST_F(ListBoxExTest, TheBarEndsAnOpenEditFirst) {
    // Delete while a new item is edited removes that item and no other.
    list.OnBarCommand(CListBoxEx::kNew);
    list.SetEditorText("typed");
    // Delete must not go on to the item that becomes current once the new one is gone, or "c"
    // would be lost too.
    list.OnBarCommand(CListBoxEx::kDelete);
    EXPECT_THAT(list.Texts(), ElementsAre("a", "b", "c"));
    EXPECT_FALSE(list.Editing());

    // New while editing keeps what was typed and opens the next new item.
    list.OnBarCommand(CListBoxEx::kNew);
    list.SetEditorText("d");
    list.OnBarCommand(CListBoxEx::kNew);
    EXPECT_THAT(list.Texts(), ElementsAre("a", "b", "c", "d", ""));
    EXPECT_EQ(list.EditedIndex(), 4);

    // Moving an empty new item ends its edit, which removes it; nothing else moves.
    list.OnBarCommand(CListBoxEx::kMoveUp);
    EXPECT_THAT(list.Texts(), ElementsAre("a", "b", "c", "d"));

    // Clicking another item takes the edit, and the index clicked still names the item clicked.
    ASSERT_TRUE(list.BeginEdit(0));
    list.SetEditorText("");
    // Taking the emptied edit deletes "a" and shifts the rest down by one. The index 2 meant "c"
    // when it was clicked, so it has to become 1; used unchanged, it would select "d".
    list.Select(2);
    EXPECT_THAT(list.Texts(), ElementsAre("b", "c", "d"));
    EXPECT_EQ(list.CurrentIndex(), 1);
    EXPECT_EQ(list.Texts()[1], "c");
}

TEST_F(ListBoxExTest, BrowsingAddsItemsWhileTheEditStaysOpen) {
    ASSERT_TRUE(list.BeginEdit(0));
    // Items are added at the end, so the index of the edited item stays valid.
    list.AppendItem("d");
    EXPECT_EQ(list.EditedIndex(), 0);
    EXPECT_THAT(list.Texts(), ElementsAre("a", "b", "c", "d"));
}

TEST(InPlaceEditor, CoversTheItemWithTheButtonBesideIt) {
    // The numbers are left, top, right and bottom. The editor starts 5 in from the left and
    // reaches 2 above and below the item: 20 becomes 18 and 36 becomes 38. The right edge is 200
    // less 5, which is 195; the button takes the last 25 of that, from 170, and without it the
    // editor runs on to 195.
    const ListRect item{0, 20, 200, 36};
    const InPlaceEditorPlace withButton = PlaceInPlaceEditor(item, true);
    EXPECT_EQ(withButton.editor, (ListRect{5, 18, 170, 38}));
    EXPECT_EQ(withButton.button, (ListRect{170, 18, 195, 38}));
    EXPECT_EQ(PlaceInPlaceEditor(item, false).editor, (ListRect{5, 18, 195, 38}));

    CListBoxEx list;
    EXPECT_TRUE(list.ShowsBrowseButton());
    // The button is shown by default, and a style of 0 turns it off.
    list.SetEditorStyle(0);
    EXPECT_FALSE(list.ShowsBrowseButton());
}

}  // namespace
