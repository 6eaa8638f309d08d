#pragma once

#include "library/ClipLibrary.h"

#include <string>

// Loads path into library as the viewer loads it: a folder is walked as the disk and folder
// sources are, anything else is the file source. Prints what was skipped and what failed;
// returns the exit status (kExitOk when the lists can be used). filesSeen receives the files
// examined (1 for the file source).
int LoadSourceLikeViewer(const std::string& path, CClipLibrary& library, int& filesSeen);
