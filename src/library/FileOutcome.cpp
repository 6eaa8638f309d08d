/*
 * Counts failed files and keeps the system's message for the first.
 */
#include "library/FileOutcome.h"

#include <cstring>

void FileOutcome::Fail(int error)
{
    ++files_;
    if (failed_++ == 0)
        firstReason_ = std::strerror(error);
}
