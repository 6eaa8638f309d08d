#pragma once

#include <string>

// text as a JSON string literal (invalid UTF-8 bytes shown as U+FFFD).
std::string JsonString(const std::string& text);
