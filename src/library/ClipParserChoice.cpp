#include "library/ClipParserChoice.h"

#include "library/Utf8Text.h"
#include "parser/Qor3gpParser.h"
#include "parser/QorAviParser.h"

bool IsAviClipName(const std::string& name)
{
    return name.ends_with(".AVI");
}

std::unique_ptr<CQorVideoParser> MakeClipParser(const std::string& name)
{
    if (IsAviClipName(name))
        return std::make_unique<CQorAviParser>();
    return std::make_unique<CQor3gpParser>();
}

bool HasNameLock(const std::string& name)
{
    const std::vector<std::string> characters = SplitCharacters(name);
    return characters.size() >= 4 && characters[3] == "G";
}
