#pragma once

#include "parser/QorVideoParser.h"

#include <memory>
#include <string>

// The parser for a clip file of this name: the AVI parser when the name ends in ".AVI" (in any
// case: cards mounted with lower-case short names are common), the MOV parser for every other
// name.
std::unique_ptr<CQorVideoParser> MakeClipParser(const std::string& name);

// True when the AVI parser reads a clip of this file name: the name ends in ".AVI", any case.
bool IsAviClipName(const std::string& name);

// True when the name's 4th character is "G" or "g": the camera's event protection.
bool HasNameLock(const std::string& name);
