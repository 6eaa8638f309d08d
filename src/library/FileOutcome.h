#pragma once

#include <string>

// What a file command did to the files of the ticked groups: how many it tried, how many failed,
// and the system's words for the first failure.
class FileOutcome {
public:
    void Succeed() { ++files_; }
    // Counts a failure; error is the system's error number at the failure.
    void Fail(int error);

    int Files() const { return files_; }
    int Failed() const { return failed_; }
    const std::string& FirstReason() const { return firstReason_; }

private:
    int files_ = 0;
    int failed_ = 0;
    std::string firstReason_;
};
