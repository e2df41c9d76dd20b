// A limit on the size of the files this process writes, for as long as the object lives: a write
// past it fails with EFBIG, as a write to a full disk fails, on any file system and without
// privileges. SIGXFSZ, which the limit raises besides, is ignored meanwhile. POSIX only.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace test_files {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

}  // namespace test_files
