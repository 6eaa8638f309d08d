/*
 * Swaps the stderr file descriptor itself with dup2, so output written past stdio is caught as
 * well; the constructor keeps a duplicate of the real one for Stop to restore.
 */
#include "e2e/StderrCapture.h"
#include "support/TempDir.h"


#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

StderrCapture::StderrCapture()
{
    char name[] = "/tmp/velmor-e2e-stderr-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return;
    path_ = name;
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    dup2(fd, STDERR_FILENO);
    close(fd);
}

StderrCapture::~StderrCapture()
{
    Stop();
}

std::string StderrCapture::Stop()
{
    // Negative after a failed mkstemp or an earlier Stop, which makes the destructor's call
    // harmless.
    if (saved_ < 0)
        return {};
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    const std::string text = fixture::ReadAll(path_);
    unlink(path_.c_str());
    if (write(STDERR_FILENO, text.data(), text.size()) < 0) {
        // Nothing to do: the text is still returned.
    }
    return text;
}
