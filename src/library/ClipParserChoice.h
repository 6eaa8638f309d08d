#pragma once

#include "parser/QorVideoParser.h"

#include <memory>
#include <string>

// The parser for a clip file of this name: the AVI parser when the name ends in ".AVI" (upper
// case), the MOV parser for every other name.
std::unique_ptr<CQorVideoParser> MakeClipParser(const std::string& name);

// True when the AVI parser reads a clip of this file name: the name ends exactly in ".AVI".
bool IsAviClipName(const std::string& name);

// True when the name's 4th character is "G": the camera's event protection.
bool HasNameLock(const std::string& name);
