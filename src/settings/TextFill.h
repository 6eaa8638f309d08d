#pragma once

#include <initializer_list>
#include <string>

// pattern with each "%s" in turn replaced by the next of values (never used as a format).
std::string FillIn(std::string pattern, std::initializer_list<std::string> values);
