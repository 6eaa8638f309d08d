#pragma once

#include <string>

// printf-style formatting that ignores the process locale: numbers always use "." as the
// decimal mark, whatever LC_NUMERIC says. Every text the system writes (map statements, KML,
// labels, command-line output) is built with it.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
