/*
 * Keeps the memory areas as records in step with their stored text: Load parses the attribute, and
 * a successful Add, DeleteCurrent or CommitEdit changes the records and has Save rewrite the whole
 * list. Editing takes two steps that share the current cell: BeginEdit sets it and describes the
 * editor, then CommitEdit applies the text to that same cell. Load and DeleteCurrent clear the
 * cell, after which CommitEdit answers NoCell.
 */
#include "settings/storage_list.h"

#include <cstdio>

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "config/text_case.h"

namespace {

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<std::uint32_t> ReadHexCell(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    // The prefix goes only when something follows it: a bare "0x" stays whole and is refused at
    // its "x", which is no digit.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Tested after each digit, so the 64-bit value cannot wrap however long the text is.
        // "FFFFFFFF" passes, "100000000" is refused at its ninth digit, and leading zeros cost
        // nothing.
        if (value > 0xFFFFFFFFu) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

void CStorageListCtrl::Load() {
    records_ = ReadStorageRecords(AttributeText(section_, key::kSimulatorMemory));
    row_ = -1;
    column_ = -1;
}

void CStorageListCtrl::Save() {
    // Without a section the records still change, but only in memory.
    if (section_ != nullptr) {
        section_->SetAttribute(key::kSimulatorMemory, FormatStorageRecords(records_).c_str());
    }
}

std::string CStorageListCtrl::CellText(int row, int column) const {
    if (row < 0 || row >= RowCount()) {
        return {};
    }
    const StorageRecord& record = records_[static_cast<std::size_t>(row)];
    switch (column) {
        case kTypeColumn:
            return record.type == 0 ? "ROM" : "RAM";
        case kStartColumn:
            return Hex(record.start);
        case kSizeColumn:
            return Hex(record.size);
        case kFileColumn:
            return record.file;
        default:
            return {};
    }
}

void CStorageListCtrl::SetCurrentCell(int row, int column) {
    // The two indexes are valid together or both -1: an existing row with a column out of range
    // clears the row as well. That is why other methods test row_ alone.
    const bool exists = row >= 0 && row < RowCount() && column >= 0 && column < kColumnCount;
    row_ = exists ? row : -1;
    column_ = exists ? column : -1;
}

bool CStorageListCtrl::Add() {
    if (RowCount() >= kMaxRows) {
        return false;
    }
    // Appending leaves the existing row numbers as they are, so the current cell stays valid.
    records_.push_back(NewRecord());
    Save();
    return true;
}

bool CStorageListCtrl::DeleteCurrent() {
    if (row_ < 0 || row_ >= RowCount()) {
        return false;
    }
    records_.erase(records_.begin() + row_);
    // The rows below have moved up by one. Keeping the old index would make a second delete remove
    // the area that took this place.
    row_ = -1;
    column_ = -1;
    Save();
    return true;
}

CStorageListCtrl::Editor CStorageListCtrl::BeginEdit(int row, int column) {
    SetCurrentCell(row, column);
    Editor editor;
    if (row_ < 0) {
        return editor;
    }
    switch (column_) {
        case kTypeColumn:
            editor.kind = Editor::Kind::Choice;
            // The list runs opposite to the type values: entry 0 is "RAM" and entry 1 is "ROM",
            // while type 0 means ROM. A record of type 0 therefore selects entry 1.
            editor.choices.assign(kTypeChoices.begin(), kTypeChoices.end());
            // The area's own type: merely opening and closing the list changes nothing.
            editor.choice = records_[static_cast<std::size_t>(row_)].type == 0 ? 1 : 0;
            break;
        case kStartColumn:
        case kSizeColumn:
            editor.kind = Editor::Kind::Text;
            editor.text = CellText(row_, column_);
            break;
        case kFileColumn:
            editor.kind = Editor::Kind::File;
            break;
        default:
            break;
    }
    return editor;
}

CStorageListCtrl::Commit CStorageListCtrl::CommitEdit(const std::string& text) {
    if (row_ < 0 || row_ >= RowCount()) {
        return Commit::NoCell;
    }
    StorageRecord& record = records_[static_cast<std::size_t>(row_)];
    // Edits go into a copy, so each early return below leaves the record and the stored text as
    // they were.
    StorageRecord changed = record;
    switch (column_) {
        case kTypeColumn:
            // Any type but 0 is RAM: a RAM area keeps the value it has.
            changed.type = text == "ROM" ? 0 : (record.type != 0 ? record.type : 1);
            break;
        case kStartColumn:
        case kSizeColumn: {
            std::optional<std::uint32_t> value = ReadHexCell(text);
            if (!value) {
                return Commit::BadNumber;
            }
            (column_ == kStartColumn ? changed.start : changed.size) = *value;
            break;
        }
        case kFileColumn:
            // A name differing only in case counts as the same file and keeps its stored spelling.
            // The test comes before CheckLoadFileName, so recommitting the present name is not
            // refused.
            if (EqualsIgnoringCase(text, record.file)) {
                return Commit::Unchanged;
            }
            switch (CheckLoadFileName(text)) {
                case LoadFileName::TooLong:
                    return Commit::FileTooLong;
                case LoadFileName::Unstorable:
                    return Commit::FileUnstorable;
                case LoadFileName::Storable:
                    break;
            }
            changed.file = text;
            break;
        default:
            return Commit::NoCell;
    }
    // Compares values, not typed text: "1000" entered over 0x1000 is Unchanged and saves nothing.
    if (changed == record) {
        return Commit::Unchanged;
    }
    record = std::move(changed);
    Save();
    return Commit::Stored;
}
