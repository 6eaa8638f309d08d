#pragma once

#include <string>

// Captures what the whole process writes to standard error (Qt, libVLC, the web engine) into a
// file while it lives; Stop returns the text and writes it on to the real standard error too.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    std::string Stop();

private:
    int saved_ = -1;
    std::string path_;
};

// The warnings that mean the window lost its drawing surface or libVLC its video output.
inline constexpr const char* kBadStderrLines[] = {"Failed to make context current",
                                                  "Expect troubles", "Expect bad things"};
