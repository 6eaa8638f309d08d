#pragma once

#include "parser/ClipInfo.h"
#include "parser/ClipReadFailure.h"

#include <cstdint>
#include <string>
#include <vector>

// text as the tool's text output and error messages show it: bytes that are not UTF-8 as
// U+FFFD, and control characters escaped (\n, \r, \t, \xNN for the other C0 characters and
// DEL, \uNNNN for C1), as is the backslash itself, so that a file name can never forge a line
// or a column.
std::string SafeText(const std::string& text);

// Writes "velmor-clips: WHAT: REASON" to standard error and returns the exit status of a file
// that could not be used.
int ReportFailure(const std::string& what, const std::string& reason);

// The same line for something skipped that does not change the exit status.
void ReportSkipped(const std::string& what, const std::string& reason);

// seconds since 1970 as the computer's local "YYYY-MM-DD hh:mm:ss"; empty when it has none.
std::string LocalClockText(int64_t seconds);

// The arguments "[--json] PATH" of scan and trip. False on a usage error.
bool ParseJsonAndPath(const std::vector<std::string>& args, bool& json, std::string& path);

// Parses the clip file at path with the parser its name picks, as the viewer does.
ClipReadFailure ParseClipFile(const std::string& path, ClipInfo& info);
