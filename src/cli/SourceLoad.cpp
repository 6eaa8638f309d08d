#include "cli/SourceLoad.h"

#include "cli/CliCommand.h"
#include "cli/CliText.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

int LoadSourceLikeViewer(const std::string& path, CClipLibrary& library, int& filesSeen)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return ReportFailure(path, std::strerror(errno));
    const bool folder = S_ISDIR(status.st_mode);
    std::string root = path;
    std::string name;
    if (!folder) {
        ClipInfo info;
        if (const ClipReadFailure failure = ParseClipFile(path, info); failure.Failed())
            return ReportFailure(path, failure.Text());
        const size_t slash = path.rfind('/');
        root = slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
        name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    if (!library.LoadSource(root, name))
        return ReportFailure(path, std::strerror(ENOENT));
    if (!folder && library.Empty())
        return ReportFailure(path, "not a clip the viewer can read");
    // A root that cannot be listed is an error; what cannot be read below it is skipped, as the
    // viewer skips it, and said.
    const std::string rootFolder = root.ends_with('/') ? root : root + "/";
    for (const ReadProblem& problem : library.ReadProblems()) {
        if (folder && problem.path == rootFolder)
            return ReportFailure(path, std::strerror(problem.error));
    }
    for (const ReadProblem& problem : library.ReadProblems())
        ReportSkipped(problem.path, std::string("skipped: ") + std::strerror(problem.error));
    // The file source walks nothing: the one file is the one seen.
    filesSeen = folder ? library.FilesSeen() : 1;
    return kExitOk;
}
