// The simulator's memory list without its window: its rows and cells, what its editors offer,
// and what committing a cell stores into "SfMem".
#include "settings/storage_list.h"

#include <gtest/gtest.h>

namespace {

using Commit = CStorageListCtrl::Commit;
using Kind = CStorageListCtrl::Editor::Kind;

// A cell is read as hexadecimal even without a prefix, so "8192" gives 0x8192 and not 0x2000.
// White space around the number is dropped, but inside it the text is refused. Overflow is judged
// by value and not by digit count: "000000000010" has twelve digits and gives 0x10, while
// "100000000" needs 33 bits and gives no value. A bare "0x" has no digits and is refused like
// empty text.
TEST(ReadHexCell, TakesHexadecimalWithOrWithout0x) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {"1000", 0x1000},       {"0x1000", 0x1000},          {"0X1f", 0x1F},
        {"8192", 0x8192},       {" ab \r\n", 0xAB},          {"ffffffff", 0xFFFFFFFF},
        {"000000000010", 0x10}, {"100000000", std::nullopt}, {"12k", std::nullopt},
        {"0x", std::nullopt},   {"", std::nullopt},          {"  ", std::nullopt},
        {"-1", std::nullopt},   {"0x 10", std::nullopt},     {"1 0", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadHexCell(c.text), c.value) << c.text;
    }
}

// The element is declared before the list because members are initialised in that order and the
// list is built from the element pointer. The attribute is set only in the constructor body, after
// the list exists, so each test calls Load itself, some after storing another value first.
class StorageListTest : public ::testing::Test {
protected:
    StorageListTest() { section->SetAttribute("SfMem", kTwoAreas); }
    ~StorageListTest() override { ProjectElement::Delete(section); }

    // The attribute has to be present here, since a std::string cannot be built from a null
    // pointer; the constructor sees to that.
    std::string Stored() const { return section->GetAttribute("SfMem"); }
    std::vector<std::string> Row(int row) const {
        std::vector<std::string> cells;
        for (int column = 0; column < CStorageListCtrl::kColumnCount; ++column) {
            cells.push_back(list.CellText(row, column));
        }
        return cells;
    }
    // Opens the editor of a cell and commits text in it.
    Commit Edit(int row, int column, const std::string& text) {
        // BeginEdit selects the cell that CommitEdit then writes to, so the two calls belong
        // together in this order.
        list.BeginEdit(row, column);
        return list.CommitEdit(text);
    }

    // The fields of an area are type, start, size, file and a last number that no column shows.
    // Type 0 is shown as ROM and 1 as RAM. Stored numbers are padded to eight digits, whereas a
    // cell drops the leading zeros: 0x00008000 is shown as 0x8000.
    static constexpr const char* kTwoAreas =
        "(0,0x20000000,0x00008000,c:\\Data.bin,1)(1,0x00000000,0x00010000,,1)";
    ProjectElement* section = ProjectElement::Create("VEXA_Debug");
    CStorageListCtrl list{section};
};

TEST_F(StorageListTest, RowsShowTheAreas) {
    list.Load();
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"ROM", "0x20000000", "0x8000", "c:\\Data.bin"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"RAM", "0x0", "0x10000", ""}));
    // A row past the end gives empty text instead of failing.
    EXPECT_EQ(list.CellText(2, 0), "");
    EXPECT_EQ(list.CurrentRow(), -1);
    // Saving what was read changes nothing, the area without a file included.
    list.Save();
    EXPECT_EQ(Stored(), kTwoAreas);
}

TEST_F(StorageListTest, AddingStopsAt32Rows) {
    section->SetAttribute("SfMem", "");
    list.Load();
    for (int i = 0; i < CStorageListCtrl::kMaxRows; ++i) {
        ASSERT_TRUE(list.Add()) << i;
    }
    EXPECT_FALSE(list.Add());
    EXPECT_EQ(list.RowCount(), 32);
    // No Save is called here: the added rows are already in the attribute.
    EXPECT_EQ(ReadStorageRecords(Stored()).size(), 32u);
    EXPECT_EQ(Row(31), (std::vector<std::string>{"ROM", "0x20000000", "0x8000", "c:\\Data.bin"}));
    EXPECT_EQ(ReadStorageRecords(Stored()).back().load, 1);

    // A stored value with more areas is shown whole; it only takes no more.
    std::vector<StorageRecord> forty(40, CStorageListCtrl::NewRecord());
    section->SetAttribute("SfMem", FormatStorageRecords(forty).c_str());
    list.Load();
    EXPECT_EQ(list.RowCount(), 40);
    EXPECT_FALSE(list.Add());
    // Being over the limit blocks only adding. Deleting row 39, the last of the 40, still works
    // and stores the 39 that remain, which is more than kMaxRows.
    list.SetCurrentCell(39, 0);
    EXPECT_TRUE(list.DeleteCurrent());
    EXPECT_EQ(ReadStorageRecords(Stored()).size(), 39u);
}

TEST_F(StorageListTest, DeletingTakesTheCurrentRow) {
    list.Load();
    // Loading selects no row, so there is nothing to delete until a cell is made current.
    EXPECT_FALSE(list.CanDelete());
    EXPECT_FALSE(list.DeleteCurrent());
    list.SetCurrentCell(0, 3);
    EXPECT_TRUE(list.CanDelete());
    EXPECT_TRUE(list.DeleteCurrent());
    EXPECT_EQ(Stored(), "(1,0x00000000,0x00010000,,1)");
    // Deleting clears the selection, so a repeated delete cannot take the row that moved up into
    // the place of the deleted one.
    EXPECT_EQ(list.CurrentRow(), -1);
    list.SetCurrentCell(5, 0);  // no such row
    EXPECT_EQ(list.CurrentRow(), -1);
    EXPECT_FALSE(list.DeleteCurrent());
}

TEST_F(StorageListTest, EachColumnHasItsEditor) {
    list.Load();
    CStorageListCtrl::Editor type = list.BeginEdit(0, CStorageListCtrl::kTypeColumn);
    EXPECT_EQ(type.kind, Kind::Choice);
    EXPECT_EQ(type.choices, (std::vector<std::string>{"RAM", "ROM"}));
    // The choice is an index into the offered texts and not the stored type. The two run opposite
    // ways: ROM is stored as 0 but sits at index 1, RAM is stored as 1 but sits at index 0.
    EXPECT_EQ(type.choice, 1);  // the ROM area's own type
    EXPECT_EQ(list.BeginEdit(1, CStorageListCtrl::kTypeColumn).choice, 0);

    CStorageListCtrl::Editor start = list.BeginEdit(0, CStorageListCtrl::kStartColumn);
    EXPECT_EQ(start.kind, Kind::Text);
    EXPECT_EQ(start.text, "0x20000000");
    // Opening an editor also makes its cell the current one.
    EXPECT_EQ(list.CurrentRow(), 0);
    EXPECT_EQ(list.CurrentColumn(), CStorageListCtrl::kStartColumn);
    EXPECT_EQ(list.BeginEdit(1, CStorageListCtrl::kSizeColumn).text, "0x10000");
    EXPECT_EQ(list.BeginEdit(1, CStorageListCtrl::kFileColumn).kind, Kind::File);
    // Asking for a missing row also ends the edit opened just before on row 1, so the commit that
    // follows finds no cell and cannot write "1" as that row's file.
    EXPECT_EQ(list.BeginEdit(2, 0).kind, Kind::None);
    EXPECT_EQ(list.CommitEdit("1"), Commit::NoCell);
}

TEST_F(StorageListTest, TheTypeListClosedWithoutAChoiceKeepsTheType) {
    // Type 5 is neither of the two offered types, yet the editor must still preselect a valid
    // index. Committing that preselected text has to leave the 5 alone.
    section->SetAttribute("SfMem", "(0,0x1,0x2,a,1)(5,0x3,0x4,b,1)");
    list.Load();
    for (int row : {0, 1}) {
        CStorageListCtrl::Editor editor = list.BeginEdit(row, CStorageListCtrl::kTypeColumn);
        EXPECT_EQ(list.CommitEdit(editor.choices[static_cast<std::size_t>(editor.choice)]),
                  Commit::Unchanged)
            << row;
    }
    EXPECT_EQ(list.Records()[1].type, 5);
    EXPECT_EQ(Edit(0, CStorageListCtrl::kTypeColumn, "RAM"), Commit::Stored);
    // ROM counts as a real change for the type 5 row, so it cannot have been the preselected
    // entry, whose commit returned Unchanged above.
    EXPECT_EQ(Edit(1, CStorageListCtrl::kTypeColumn, "ROM"), Commit::Stored);
    EXPECT_EQ(Stored(), "(1,0x00000001,0x00000002,a,1)(0,0x00000003,0x00000004,b,1)");
}

TEST_F(StorageListTest, NumbersAreHexadecimalAndBadOnesKeepTheOldValue) {
    list.Load();
    EXPECT_EQ(Edit(0, CStorageListCtrl::kSizeColumn, "8192"), Commit::Stored);
    EXPECT_EQ(list.CellText(0, CStorageListCtrl::kSizeColumn), "0x8192");
    EXPECT_EQ(Edit(1, CStorageListCtrl::kStartColumn, "0x1000"), Commit::Stored);
    EXPECT_EQ(Stored(), "(0,0x20000000,0x00008192,c:\\Data.bin,1)(1,0x00001000,0x00010000,,1)");
    // The new number is compared by value, so "1000" equals the stored 0x00001000 although the
    // texts differ.
    EXPECT_EQ(Edit(1, CStorageListCtrl::kStartColumn, "1000"), Commit::Unchanged);

    // Empty text is an error and does not mean zero; "1ffffffff" needs 33 bits.
    for (const char* bad : {"12k", "", "-8", "1ffffffff"}) {
        EXPECT_EQ(Edit(0, CStorageListCtrl::kStartColumn, bad), Commit::BadNumber) << bad;
        EXPECT_EQ(list.CellText(0, CStorageListCtrl::kStartColumn), "0x20000000") << bad;
    }
    EXPECT_EQ(Stored(), "(0,0x20000000,0x00008192,c:\\Data.bin,1)(1,0x00001000,0x00010000,,1)");
}

TEST_F(StorageListTest, LoadFilesThatTheStoredFormCannotHoldAreRefused) {
    list.Load();
    const std::string before = Stored();
    struct Case {
        std::string file;
        Commit commit;
    };
    // The cases run in order on one list, so each starts from the file the earlier ones left. A
    // comma separates the stored fields and is refused. A lone opening bracket can be stored, but
    // both names with a closing one are refused. The length limit is 259 characters: "c:\" plus
    // 256 letters is 259 and fits, one more letter makes 260 and is too long.
    const Case cases[] = {
        {"C:\\DATA.BIN", Commit::Unchanged},  // names are compared without regard to case
        {"c:\\a,b.bin", Commit::FileUnstorable},
        {"c:\\a(1.bin", Commit::Stored},
        {"c:\\Program Files (x86)\\a.bin", Commit::FileUnstorable},
        {"c:\\a)1(.bin", Commit::FileUnstorable},
        {"c:\\" + std::string(256, 'n'), Commit::Stored},
        {"c:\\" + std::string(257, 'n'), Commit::FileTooLong},
    };
    for (const Case& c : cases) {
        const std::string old = list.CellText(0, CStorageListCtrl::kFileColumn);
        EXPECT_EQ(Edit(0, CStorageListCtrl::kFileColumn, c.file), c.commit) << c.file;
        const bool stored = c.commit == Commit::Stored;
        // A refused or unchanged name leaves the cell as it was, its upper and lower case
        // included.
        EXPECT_EQ(list.CellText(0, CStorageListCtrl::kFileColumn), stored ? c.file : old);
        if (stored) {
            // What was stored reads back as the same areas.
            EXPECT_EQ(ReadStorageRecords(Stored()), list.Records()) << c.file;
        }
    }
    EXPECT_NE(Stored(), before);
}

}  // namespace
