/*
 * Classifies a clip by its file name alone, without opening the file: the extension picks the
 * parser and one character tells the lock.
 */
#include "library/ClipParserChoice.h"

#include "library/Utf8Text.h"
#include "parser/Qor3gpParser.h"
#include "parser/QorAviParser.h"

#include <algorithm>
#include <cctype>

bool IsAviClipName(const std::string& name)
{
    constexpr std::string_view kExtension = ".avi";
    // The length test runs first, so that stepping back four bytes cannot leave a shorter name.
    return name.size() >= kExtension.size() &&
           std::equal(kExtension.begin(), kExtension.end(), name.end() - kExtension.size(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

std::unique_ptr<CQorVideoParser> MakeClipParser(const std::string& name)
{
    if (IsAviClipName(name))
        return std::make_unique<CQorAviParser>();
    return std::make_unique<CQor3gpParser>();
}

bool HasNameLock(const std::string& name)
{
    // Split by character, not byte, so a multi-byte letter counts as one place.
    const std::vector<std::string> characters = SplitCharacters(name);
    return characters.size() >= 4 && (characters[3] == "G" || characters[3] == "g");
}
