#pragma once

#include <string>

// The interface text `id` in the language the settings hold now (see LoadAppString).
std::string LoadAppString(int id);
