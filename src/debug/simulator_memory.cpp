/*
 * Converts the simulator's memory areas between records and their stored text. Names are written
 * without escaping, so a name should pass CheckLoadFileName first: a "," or ")" inside it would
 * change how ReadStorageRecords cuts the text.
 */
#include "debug/simulator_memory.h"

#include <cstdio>

#include "config/text_scan.h"

std::vector<StorageRecord> ReadStorageRecords(std::string_view stored) {
    std::vector<StorageRecord> records;
    std::size_t start = 0;
    while (start < stored.size()) {
        std::size_t end = stored.find(')', start);
        if (end == std::string_view::npos) {
            end = stored.size();
        }
        const std::string_view piece = stored.substr(start, end - start);
        // Steps over the ")". When none is left, end is the size, so the last piece is still
        // scanned and the loop then stops.
        start = end + 1;
        StorageRecord record;
        if (ScanText(piece, "(%d,%x,%x,%[^,],%d", &record.type, &record.start, &record.size,
                     &record.file, &record.load) == 5) {
            records.push_back(std::move(record));
            continue;
        }
        // An empty file name: %[^,] reads nothing, so the area has a form of its own.
        record = StorageRecord{};
        if (ScanText(piece, "(%d,%x,%x,,%d", &record.type, &record.start, &record.size,
                     &record.load) == 4) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

std::string FormatStorageRecords(const std::vector<StorageRecord>& records) {
    std::string stored;
    for (const StorageRecord& record : records) {
        // At most 35 characters and the terminator: 11 for the type, 10 for each hexadecimal
        // number, 4 for punctuation.
        char numbers[48];
        std::snprintf(numbers, sizeof numbers, "(%d,0x%08X,0x%08X,", record.type,
                      static_cast<unsigned>(record.start), static_cast<unsigned>(record.size));
        stored += numbers;
        stored += record.file;
        stored += "," + std::to_string(record.load) + ")";
    }
    return stored;
}

LoadFileName CheckLoadFileName(std::string_view name) {
    // Length is tested first, so an overlong name with a "," is TooLong.
    if (name.size() > kMaxLoadFileName) {
        return LoadFileName::TooLong;
    }
    if (name.find_first_of(",)") != std::string_view::npos) {
        return LoadFileName::Unstorable;
    }
    return LoadFileName::Storable;
}
