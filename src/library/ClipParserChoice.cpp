#include "library/ClipParserChoice.h"

#include "library/Utf8Text.h"
#include "parser/Qor3gpParser.h"
#include "parser/QorAviParser.h"

std::unique_ptr<CQorVideoParser> MakeClipParser(const std::string& name)
{
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".AVI") == 0)
        return std::make_unique<CQorAviParser>();
    return std::make_unique<CQor3gpParser>();
}

bool HasNameLock(const std::string& name)
{
    const std::vector<std::string> characters = SplitCharacters(name);
    return characters.size() >= 4 && characters[3] == "G";
}
