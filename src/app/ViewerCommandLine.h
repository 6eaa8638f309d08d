#pragma once

#include "playback/SourceKind.h"

#include <optional>
#include <string>
#include <vector>

// What `velmor-viewer [PATH]` was asked to do.
struct ViewerCommandLine {
    enum class Action { Run, Help, Version, UsageError };

    Action action = Action::Run;
    // The source to open at start, when one was named: a folder or a file, given as a path or a
    // file:// URI.
    std::optional<SourceKind> source;
    std::string path;
    // --new-window: a window of its own even when a viewer runs already.
    bool newWindow = false;
    // --verbose: libVLC's log on standard error, for bug reports.
    bool verbose = false;
    // Said on standard error; the window still opens for a path that is missing.
    std::string message;
};

// Reads the arguments after the program name.
ViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
std::string ViewerUsage();
