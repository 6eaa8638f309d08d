#pragma once

#include <string>
#include <vector>

// File names on the card are bytes. Rules that count characters count Unicode characters; a
// byte that does not start a valid UTF-8 sequence counts as one character of its own.

// The characters of text, each as its bytes, in order.
std::vector<std::string> SplitCharacters(const std::string& text);

// text with every invalid byte replaced by U+FFFD, for showing and writing names.
std::string DisplayText(const std::string& text);
