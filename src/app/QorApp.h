#pragma once

// The application: prepares the process, runs the main window until it closes, and returns the
// process's exit status (0 once the window has closed or a running viewer took this start's
// path, 2 for a usage error).
class CQorApp {
public:
    int Run(int argc, char* argv[]);
};
