#include "playback/PlayerArguments.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

constexpr char kVerboseVariable[] = "VELMOR_VERBOSE";

} // namespace

bool LibraryLogsWanted()
{
    const char* value = std::getenv(kVerboseVariable);
    return value && *value && std::strcmp(value, "0") != 0;
}

// Through the environment, so that every player made later (the window makes them, and makes
// them again) sees it.
void ShowLibraryLogs()
{
    setenv(kVerboseVariable, "1", 1);
}

std::vector<std::string> ExtraPlayerArguments()
{
    std::vector<std::string> arguments;
    // libVLC writes its warnings and errors to standard error by default: thousands of lines in
    // an hour of play, nearly all of them harmless.
    if (!LibraryLogsWanted())
        arguments.emplace_back("--quiet");
    const char* text = std::getenv("VELMOR_VLC_ARGS");
    if (!text)
        return arguments;
    std::istringstream words(text);
    for (std::string word; words >> word;)
        arguments.push_back(word);
    return arguments;
}
