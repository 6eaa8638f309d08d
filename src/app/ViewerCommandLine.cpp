/*
 * Turns the program's arguments into a ViewerCommandLine in two steps: a loop sorts options from
 * paths, then the one path left is decoded, looked up on disk and made absolute. Help, version and
 * usage errors return at once. A missing path only sets the message and leaves the action at Run.
 * Nothing is printed here; the caller gets the texts.
 */
#include "app/ViewerCommandLine.h"

#include <QString>
#include <QUrl>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A local file:// URI (as file managers pass it) as a path, its escapes decoded; any other text
// as it is.
std::string PathFromArgument(const std::string& argument)
{
    const QUrl url(QString::fromStdString(argument));
    if (url.isLocalFile())
        return url.toLocalFile().toStdString();
    return argument;
}

} // namespace

ViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& arguments)
{
    ViewerCommandLine result;
    std::vector<std::string> paths;
    bool optionsEnd = false;
    for (const std::string& argument : arguments) {
        // After the first "--" everything is a path, so "-- -clip" names the file "-clip", and a
        // second "--" is a path too.
        if (!optionsEnd && argument == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && (argument == "--help" || argument == "-h")) {
            // The first deciding argument wins: "--help --bogus" shows the help, "--bogus --help"
            // is a usage error.
            result.action = ViewerCommandLine::Action::Help;
            return result;
        } else if (!optionsEnd && argument == "--version") {
            result.action = ViewerCommandLine::Action::Version;
            return result;
        } else if (!optionsEnd && argument == "--new-window") {
            result.newWindow = true;
        } else if (!optionsEnd && argument == "--verbose") {
            // A lone "-" is too short for the option test below and is taken as a path.
            result.verbose = true;
        } else if (!optionsEnd && argument.size() > 1 && argument[0] == '-') {
            result.action = ViewerCommandLine::Action::UsageError;
            result.message = "velmor-viewer: unknown option " + argument +
                             "\nTry 'velmor-viewer --help'.";
            return result;
        } else {
            paths.push_back(argument);
        }
    }
    // Counted after the loop, so an unknown option is reported before a surplus path.
    if (paths.size() > 1) {
        result.action = ViewerCommandLine::Action::UsageError;
        result.message = "velmor-viewer: one folder or clip at most\nTry 'velmor-viewer --help'.";
        return result;
    }
    if (paths.empty())
        return result;

    const std::string path = PathFromArgument(paths.front());
    // The error_code form reports a failed lookup, such as a folder without access, instead of
    // throwing.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (path.empty() || ec || !fs::exists(status)) {
        result.message = "velmor-viewer: " + paths.front() + ": no such file or folder";
        return result;
    }
    // An absolute path keeps its meaning in a process with another working folder. Normalising
    // works on the text alone: "/media/a/../b" becomes "/media/b" without following links.
    result.path = fs::absolute(path, ec).lexically_normal().string();
    if (ec)
        result.path = path;
    // Disk is not chosen here: a memory card named on the command line counts as a Folder.
    result.source = fs::is_directory(status) ? SourceKind::Folder : SourceKind::File;
    return result;
}

std::string ViewerUsage()
{
    return "Usage: velmor-viewer [--new-window] [--verbose] [PATH]\n"
           "Plays the clips of a dash camera's memory card with their route, speed, compass and\n"
           "G-sensor curves.\n"
           "\n"
           "PATH is a memory card, a folder or one clip (a file:// address works too); it opens\n"
           "at start as the Open dialog would open it. When a viewer runs already on this\n"
           "display, it opens PATH and comes to the front, and this start ends.\n"
           "\n"
           "      --new-window  open a window of its own even when a viewer runs already\n"
           "      --verbose     write the video library's log to standard error\n"
           "  -h, --help        show this help and exit\n"
           "      --version     show the version and exit\n";
}
