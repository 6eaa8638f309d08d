/*
 * Takes a screenshot whenever an assertion fails and files it under the running test's name. A
 * static initialiser at the end registers the listener before main runs. From then on each test
 * start fixes the folder and resets the counter, and each failed result saves one numbered picture
 * there.
 */
#include "e2e/FailureGrabs.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>

namespace fs = std::filesystem;

namespace {

fs::path ArtefactFolderOf(const testing::TestInfo& test)
{
    const char* binary = std::getenv("VELMOR_BINARY_DIR");
    return fs::path(binary ? binary : ".") / "Testing/e2e-artefacts" /
           (std::string(test.test_suite_name()) + "." + test.name());
}

class GrabOnFailure : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override
    {
        count_ = 0;
        folder_ = ArtefactFolderOf(test);
    }

    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        // Successful results arrive here too, and a failure may come before the application or a
        // screen exists, when there is nothing to grab.
        if (!result.failed() || !qGuiApp || !QGuiApplication::primaryScreen())
            return;
        const fs::path folder = folder_;
        std::error_code ec;
        fs::create_directories(folder, ec);
        const fs::path file =
            folder / ("failure-" + std::to_string(++count_) + "-line-" +
                      std::to_string(result.line_number()) + ".png");
        // Window id 0 stands for the whole screen.
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (shot.save(QString::fromStdString(file.string())))
            std::cerr << "screen at the failure kept as " << file.string() << "\n";
    }

    int count_ = 0;
    // Asked at the start: gtest holds its lock while it reports a result.
    fs::path folder_;
};

} // namespace

fs::path ArtefactFolder()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return test ? ArtefactFolderOf(*test) : fs::path("Testing/e2e-artefacts/outside-tests");
}

void KeepGrabsOfFailures()
{
    // A static local runs this once however often the function is called; a second listener would
    // grab every failure twice. gtest takes ownership of the listener and deletes it.
    static const bool installed = [] {
        testing::UnitTest::GetInstance()->listeners().Append(new GrabOnFailure);
        return true;
    }();
    (void)installed;
}

namespace {
// Installed before the first test starts, so that every test's start is seen.
const bool kGrabsInstalled = (KeepGrabsOfFailures(), true);
} // namespace
