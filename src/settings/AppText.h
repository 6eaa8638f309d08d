#pragma once

#include <string>

// The interface text `id` in the language the settings hold now (see LoadAppString).
std::string LoadAppString(int id);

// pattern with its "%s" replaced by path on a line of its own (never used as a format), so that
// a message box never breaks a line inside the path: the quotes around "%s" go, the words
// before and after it keep their own lines, and a closing stop alone is dropped.
std::string SubstitutePath(const std::string& pattern, const std::string& path);
