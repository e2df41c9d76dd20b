// The simulator's memory list (CStorageListCtrl) without its window: one row per memory area of
// "SfMem", the current cell, and what adding, deleting and editing a cell do to the areas. Every
// change is saved into "SfMem" of the debug section at once. The window shows the rows with the
// cell texts given here, and puts the in-place editor that BeginEdit asks for over the cell.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debug/simulator_memory.h"
#include "document/project_element.h"

class CStorageListCtrl {
public:
    // The most rows the user may have; a stored value with more is shown all the same.
    static constexpr int kMaxRows = 32;

    enum Column { kTypeColumn, kStartColumn, kSizeColumn, kFileColumn, kColumnCount };
    struct ColumnHeading {
        const char* title;
        int width;  // pixels
    };
    static constexpr std::array<ColumnHeading, kColumnCount> kColumns = {{
        {" Type", 80},
        {" StartAdress", 90},
        {" Size", 80},
        {" LoadFile", 160},
    }};

    // The entries of the type list, in their order.
    static constexpr std::array<const char*, 2> kTypeChoices = {"RAM", "ROM"};

    // The area that ADD appends.
    static StorageRecord NewRecord() { return {0, 0x20000000, 0x8000, "c:\\Data.bin", 1}; }

    explicit CStorageListCtrl(ProjectElement* debugSection) : section_(debugSection) {}

    // The areas of "SfMem"; no current cell.
    void Load();
    // "SfMem" from the areas.
    void Save();

    const std::vector<StorageRecord>& Records() const { return records_; }
    int RowCount() const { return static_cast<int>(records_.size()); }
    // What a cell shows: "ROM" or "RAM", the start and size as "0x%x", the file as it is.
    std::string CellText(int row, int column) const;

    int CurrentRow() const { return row_; }
    int CurrentColumn() const { return column_; }
    // A row and a column that exist, or none (-1) for each.
    void SetCurrentCell(int row, int column);
    // Whether DELETE applies: a row is current.
    bool CanDelete() const { return row_ >= 0; }

    // Appends the new area; false, with nothing added, when kMaxRows rows are there already.
    bool Add();
    // Removes the current row; no row is current then. False when none was.
    bool DeleteCurrent();

    // The editor that a double-click on a cell opens; the cell becomes the current one.
    struct Editor {
        enum class Kind { None, Choice, Text, File };
        Kind kind = Kind::None;
        std::vector<std::string> choices;  // Choice: the entries, in order
        int choice = -1;                   // Choice: the entry of the cell's value
        std::string text;                  // Text: the cell's text
    };
    Editor BeginEdit(int row, int column);

    // What committing an editor's text into the current cell did.
    enum class Commit {
        NoCell,         // no current cell with an area
        Unchanged,      // the area already had the value
        Stored,         // the area took the value and "SfMem" was saved
        BadNumber,      // the start or size is no hexadecimal number of 32 bits
        FileTooLong,    // the file name is longer than the simulator's record holds
        FileUnstorable  // the file name holds "," or ")", which the stored form cannot keep
    };
    // The cell then shows the area's value, which a refused text leaves as it was.
    Commit CommitEdit(const std::string& text);

private:
    ProjectElement* section_;
    std::vector<StorageRecord> records_;
    int row_ = -1;
    int column_ = -1;
};

// A start or size as typed into its cell: hexadecimal digits, with or without "0x", blanks around
// them allowed ("1000" and "0x1000" are both 4096). None for any other text and for values
// beyond 32 bits.
std::optional<std::uint32_t> ReadHexCell(std::string_view text);
