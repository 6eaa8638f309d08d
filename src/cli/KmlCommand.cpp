#include "cli/KmlCommand.h"

#include "cli/CliCommand.h"
#include "library/ClipLibrary.h"
#include "library/Utf8Text.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: velmor-clips kml [--out DIR] FILE\n");
    return kExitUsage;
}

int Fail(const std::string& what, const std::string& reason)
{
    std::fprintf(stderr, "velmor-clips: %s: %s\n", DisplayText(what).c_str(),
                 DisplayText(reason).c_str());
    return kExitFileError;
}

bool IsFolder(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

int RunKmlCommand(const std::vector<std::string>& args)
{
    std::string out;
    std::string path;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else if (args[i].starts_with("--out="))
            out = args[i].substr(6);
        else if (args[i].empty() || args[i][0] == '-' || !path.empty())
            return Usage();
        else
            path = args[i];
    }
    if (path.empty())
        return Usage();

    // The file source: the path split at its last separator.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    CClipLibrary library;
    library.Attach(nullptr, nullptr, nullptr, nullptr, nullptr);
    if (IsFolder(path) || !library.LoadSource(folder, name))
        return Fail(path, "no such file");
    if (library.clips.empty())
        return Fail(path, "not a clip the viewer can read");
    library.SelectClip(0);

    std::string kmlFolder = out;
    if (out.empty() && !CClipLibrary::KmlFolder(kmlFolder))
        return Fail(kmlFolder.empty() ? "KML folder" : kmlFolder,
                    kmlFolder.empty() ? "no documents folder" : "cannot create the folder");
    if (!IsFolder(kmlFolder))
        return Fail(kmlFolder, "no such folder");
    std::string written;
    std::string error;
    if (!library.ExportKml(kmlFolder, written, &error))
        return Fail(written.empty() ? path : written, error);
    std::printf("%s\n", DisplayText(written).c_str());
    return kExitOk;
}
