#pragma once

#include <string>

// Text for XML character data and attribute values: the five markup characters escaped,
// invalid UTF-8 and the characters XML 1.0 cannot carry at all replaced by U+FFFD.
std::string XmlText(const std::string& text);
