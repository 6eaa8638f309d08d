/*
 * Starts the built viewer as a process of its own and observes it only from outside: its window
 * through xwininfo's listing of the X server, its open files through /proc. StartViewerProgram
 * returns without waiting, so a test follows it with WaitForViewerWindow, which polls
 * FindViewerWindow until an id is found, the process has ended or the wait runs out.
 */
#include "e2e/ViewerProgram.h"

#include "e2e/ViewerJourney.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <cstdlib>

XWindow FindViewerWindow()
{
    QProcess xwininfo;
    xwininfo.start("xwininfo", {"-root", "-tree"});
    if (!xwininfo.waitForFinished(10000))
        return {};
    // A line with 800x560+560+-5 gives width 800, height 560, left 560 and top -5; the minus sign
    // stands inside the group.
    static const QRegularExpression line(
        R"((0x[0-9a-f]+) "Velmor PC Viewer": .*?\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+))");
    for (const QString& text : QString::fromUtf8(xwininfo.readAllStandardOutput()).split('\n')) {
        const auto match = line.match(text);
        if (match.hasMatch() && match.captured(2).toInt() >= 800)
            return {match.captured(1), QRect(match.captured(4).toInt(), match.captured(5).toInt(),
                                              match.captured(2).toInt(), match.captured(3).toInt())};
    }
    return {};
}

XWindow WaitForViewerWindow(const QProcess& viewer)
{
    XWindow window;
    WaitFor([&] {
        window = FindViewerWindow();
        return !window.id.isEmpty() || viewer.state() == QProcess::NotRunning;
    });
    return window;
}

void StartViewerProgram(QProcess& viewer, const std::filesystem::path& path,
                        const QStringList& options)
{
    const QString binary = QString::fromUtf8(std::getenv("VELMOR_BINARY_DIR"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An offscreen platform inherited from the tests would leave no window for xwininfo to list.
    env.remove("QT_QPA_PLATFORM");
    viewer.setProcessEnvironment(env);
    QStringList arguments = options;
    if (!path.empty())
        arguments.append(QString::fromStdString(path.string()));
    viewer.start(binary + "/src/app/velmor-viewer", arguments);
}

std::set<std::string> OpenFileNames(qint64 pid)
{
    std::set<std::string> names;
    std::error_code error;
    const std::filesystem::path folder = "/proc/" + std::to_string(pid) + "/fd";
    // With the error code, a process that is already gone gives an empty set instead of an
    // exception here.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        if (!error)
            names.insert(target.filename().string());
    }
    return names;
}
