#include "builder/command_log.h"

void CommandLog::Open(platform::FileSystem& disk, const std::string& folder) {
    disk_ = &disk;
    folder_ = folder;
    records_.clear();
    size_ = 0;
    liveSize_ = kCommandLogHeader.size();
    rewrite_ = true;
    if (folder_.empty()) {
        return;
    }
    std::string text;
    disk.ReadFile(folder_ + kCommandLogName, text);
    CommandLogContents contents = ReadCommandLog(text);
    records_ = std::move(contents.records);
    for (const auto& [name, record] : records_) {
        liveSize_ += CommandLogLineSize(name);
    }
    size_ = text.size();
    // A line that was cut off would join the next record: such a file is written anew, and so is
    // a missing or foreign one.
    rewrite_ = !contents.known || !text.ends_with('\n');
}

bool CommandLog::Matches(const std::string& name, std::uint64_t hash,
                         std::optional<platform::FileTime> time) const {
    auto found = records_.find(name);
    return time && found != records_.end() && found->second == CommandRecord{hash, *time};
}

void CommandLog::Record(const std::string& name, std::uint64_t hash) {
    if (disk_ == nullptr || folder_.empty()) {
        return;
    }
    std::optional<platform::FileTime> time = disk_->LastWriteTime(folder_ + name);
    if (!time) {
        return;
    }
    const CommandRecord record{hash, *time};
    const std::string line = CommandLogLine(name, record);
    if (line.empty()) {
        return;
    }
    if (records_.insert_or_assign(name, record).second) {
        liveSize_ += line.size();
    }
    const std::string path = folder_ + kCommandLogName;
    if (rewrite_ || size_ + line.size() > 2 * liveSize_) {
        const std::string text = CompactCommandLog(records_);
        rewrite_ = !disk_->ReplaceFile(path, text);
        size_ = text.size();
    } else {
        // An append that failed may have left a part of the line.
        rewrite_ = !disk_->AppendFile(path, line);
        size_ += line.size();
    }
}
