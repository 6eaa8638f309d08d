#include "playback/PlayerArguments.h"

#include <cstdlib>
#include <sstream>

std::vector<std::string> ExtraPlayerArguments()
{
    std::vector<std::string> arguments;
    const char* text = std::getenv("VELMOR_VLC_ARGS");
    if (!text)
        return arguments;
    std::istringstream words(text);
    for (std::string word; words >> word;)
        arguments.push_back(word);
    return arguments;
}
