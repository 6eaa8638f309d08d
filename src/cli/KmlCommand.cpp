/*
 * Writes the KML file of one clip and prints its path. The clip is parsed once by itself, so that
 * a failure can be reported with its reason, and is then loaded through a CClipLibrary with no
 * views attached, because the export works on the library's selected clip. The output folder is
 * made after the clip has loaded, so an unusable clip does not leave a new folder behind.
 */
#include "cli/KmlCommand.h"

#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "library/ClipLibrary.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: velmor-clips kml [--out DIR] FILE\n");
    return kExitUsage;
}

bool IsFolder(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Makes the folder with its missing parents, as the viewer makes its KML folder. Empty when the
// folder is there, otherwise the reason.
std::string MakeFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The folder test decides, not the error code: a folder that already exists is a success.
    // Without an error code, the path exists as something else.
    if (IsFolder(folder))
        return {};
    return error ? error.message() : "not a folder";
}

} // namespace

int RunKmlCommand(const std::vector<std::string>& args, const ClockOffset& clock)
{
    std::string out;
    bool outGiven = false;
    std::string path;
    for (size_t i = 0; i < args.size(); ++i) {
        // A last "--out" with no value fails this test and reaches the dash test below, which
        // prints the usage.
        if (args[i] == "--out" && i + 1 < args.size()) {
            out = args[++i];
            outGiven = true;
        } else if (args[i].starts_with("--out=")) {
            out = args[i].substr(6);
            outGiven = true;
        } else if (args[i].empty() || args[i][0] == '-' || !path.empty()) {
            return Usage();
        } else {
            path = args[i];
        }
    }
    // An empty DIR would silently fall back on the documents folder.
    if (path.empty() || (outGiven && out.empty()))
        return Usage();

    ClipInfo info;
    if (const ClipReadFailure failure = ParseClipFile(path, info); failure.Failed())
        return ReportFailure(path, failure.Text());
    // The file source: the path split at its last separator.
    const size_t slash = path.rfind('/');
    // "d/a.MOV" gives the folder "d" and "a.MOV" gives an empty one. For "/a.MOV" the slash is at
    // 0 and one character is kept, so the folder is "/" and not empty.
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    CClipLibrary library;
    library.Attach(nullptr, nullptr, nullptr, nullptr, nullptr);
    library.SetClock(clock);
    if (!library.LoadSource(folder, name) || library.Empty())
        return ReportFailure(path, "not a clip the viewer can read");
    library.SelectClip(0);

    std::string kmlFolder = out;
    // A false result with a path filled in is not yet a failure: MakeFolder below creates that
    // folder or gives the reason.
    if (!outGiven && !CClipLibrary::KmlFolder(kmlFolder) && kmlFolder.empty())
        return ReportFailure("KML folder", "no documents folder");
    if (const std::string reason = MakeFolder(kmlFolder); !reason.empty())
        return ReportFailure(kmlFolder, reason);
    std::string written;
    std::string error;
    // The failure is reported against the KML file once its path is known, otherwise against the
    // clip.
    if (!library.ExportKml(kmlFolder, written, &error))
        return ReportFailure(written.empty() ? path : written, error);
    std::printf("%s\n", SafeText(written).c_str());
    return kExitOk;
}
