// A file-size limit for the test process, as a full disk looks to a writer: a write beyond it
// fails part way with EFBIG. SIGXFSZ is ignored while it holds; both are undone at the end.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace vtl::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &previousAction_);
        struct rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    void Lift() {
        if (lifted_) return;
        setrlimit(RLIMIT_FSIZE, &previous_);
        sigaction(SIGXFSZ, &previousAction_, nullptr);
        lifted_ = true;
    }

private:
    struct rlimit previous_ {};
    struct sigaction previousAction_ {};
    bool lifted_ = false;
};

}  // namespace vtl::test
