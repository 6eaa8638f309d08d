#pragma once

#include <string>

// The about box's text: product, version, licence, map data, libraries and keyboard shortcuts.
std::string AboutText();
