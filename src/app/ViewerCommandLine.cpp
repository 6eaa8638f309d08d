#include "app/ViewerCommandLine.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A local file:// URI (as file managers pass it) as a path with its %XX escapes decoded;
// any other text as it is.
std::string PathFromArgument(const std::string& argument)
{
    const std::string scheme = "file://";
    if (argument.compare(0, scheme.size(), scheme) != 0)
        return argument;
    std::string rest = argument.substr(scheme.size());
    if (rest.compare(0, 9, "localhost") == 0)
        rest.erase(0, 9);
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 &&
            HexValue(rest[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

} // namespace

ViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& arguments)
{
    ViewerCommandLine result;
    std::vector<std::string> paths;
    bool optionsEnd = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnd && argument == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && (argument == "--help" || argument == "-h")) {
            result.action = ViewerCommandLine::Action::Help;
            return result;
        } else if (!optionsEnd && argument == "--version") {
            result.action = ViewerCommandLine::Action::Version;
            return result;
        } else if (!optionsEnd && argument.size() > 1 && argument[0] == '-') {
            result.action = ViewerCommandLine::Action::UsageError;
            result.message = "velmor-viewer: unknown option " + argument +
                             "\nTry 'velmor-viewer --help'.";
            return result;
        } else {
            paths.push_back(argument);
        }
    }
    if (paths.size() > 1) {
        result.action = ViewerCommandLine::Action::UsageError;
        result.message = "velmor-viewer: one folder or clip at most\nTry 'velmor-viewer --help'.";
        return result;
    }
    if (paths.empty())
        return result;

    const std::string path = PathFromArgument(paths.front());
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (path.empty() || ec || !fs::exists(status)) {
        result.message = "velmor-viewer: " + paths.front() + ": no such file or folder";
        return result;
    }
    result.path = fs::absolute(path, ec).lexically_normal().string();
    if (ec)
        result.path = path;
    result.source = fs::is_directory(status) ? ViewerCommandLine::Source::Folder
                                             : ViewerCommandLine::Source::File;
    return result;
}

std::string ViewerUsage()
{
    return "Usage: velmor-viewer [PATH]\n"
           "Plays the clips of a dash camera's memory card with their route, speed, compass and\n"
           "G-sensor curves.\n"
           "\n"
           "PATH is a memory card, a folder or one clip (a file:// address works too); it opens\n"
           "at start as the Open dialog would open it.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n";
}
