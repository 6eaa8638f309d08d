// A long play must not make the viewer grow: the real program loops the card at 4.0x, and its
// resident memory after the fourth loop stays within 40 MiB of that after the first. Loops are
// told apart by the clip files the program has open (libVLC keeps the playing files open).
#include "e2e/ViewerJourney.h"
#include "e2e/ViewerProgram.h"
#include "support/RunProgram.h"

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using LongPlay = ViewerJourney;

long ResidentKiB(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// Counts the loops over the card: one ends when the first clip is open again after the last.
class LoopCounter {
public:
    void See(const std::set<std::string>& open)
    {
        if (open.count("FILE0008.AVI"))
            lastSeen_ = true;
        if (lastSeen_ && open.count("MOVI0001F.MOV")) {
            lastSeen_ = false;
            ++loops_;
        }
    }
    int Loops() const { return loops_; }

private:
    bool lastSeen_ = false;
    int loops_ = 0;
};

TEST_F(LongPlay, FourLoopsAtFourTimesSpeedDoNotGrowTheViewer)
{
    QProcess viewer;
    StartViewerProgram(viewer, Card());
    ASSERT_TRUE(viewer.waitForStarted(10000));
    const XWindow window = WaitForViewerWindow(viewer);
    ASSERT_FALSE(window.id.isEmpty()) << "the viewer's window never appeared\n"
                                      << viewer.readAllStandardError().toStdString();

    // Ten steps of the speed table take the play from 1.0x to 4.0x. The focus can be given once
    // the window is mapped, which may come a little after it is listed.
    std::string keys;
    ASSERT_TRUE(WaitFor([&] {
        int status = -1;
        keys = fixture::RunCommand("xdotool windowfocus --sync " + window.id.toStdString() +
                                       " key --delay 100 plus plus plus plus plus plus plus plus"
                                       " plus plus 2>&1",
                                   &status);
        return status == 0;
    })) << keys;

    const qint64 pid = viewer.processId();
    LoopCounter counter;
    std::vector<long> residentAfterLoop;
    ASSERT_TRUE(WaitFor(
        [&] {
            counter.See(OpenFileNames(pid));
            if (counter.Loops() > static_cast<int>(residentAfterLoop.size()))
                residentAfterLoop.push_back(ResidentKiB(pid));
            return residentAfterLoop.size() >= 4 || viewer.state() == QProcess::NotRunning;
        },
        10 * 60 * 1000))
        << "the viewer did not loop the card four times";
    ASSERT_EQ(residentAfterLoop.size(), 4u) << viewer.readAllStandardError().toStdString();
    EXPECT_LE(residentAfterLoop[3] - residentAfterLoop[0], 40 * 1024)
        << "RSS after loop 1: " << residentAfterLoop[0] << " KiB, after loop 4: "
        << residentAfterLoop[3] << " KiB";

    viewer.terminate();
    ASSERT_TRUE(viewer.waitForFinished(kWaitMs));
}

} // namespace
