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

class GrabOnFailure : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { count_ = 0; }

    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        if (!result.failed() || !qGuiApp || !QGuiApplication::primaryScreen())
            return;
        const fs::path folder = ArtefactFolder();
        std::error_code ec;
        fs::create_directories(folder, ec);
        const fs::path file =
            folder / ("failure-" + std::to_string(++count_) + "-line-" +
                      std::to_string(result.line_number()) + ".png");
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (shot.save(QString::fromStdString(file.string())))
            std::cerr << "screen at the failure kept as " << file.string() << "\n";
    }

    int count_ = 0;
};

} // namespace

fs::path ArtefactFolder()
{
    const char* binary = std::getenv("VELMOR_BINARY_DIR");
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name =
        test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-tests";
    return fs::path(binary ? binary : ".") / "Testing/e2e-artefacts" / name;
}

void KeepGrabsOfFailures()
{
    static const bool installed = [] {
        testing::UnitTest::GetInstance()->listeners().Append(new GrabOnFailure);
        return true;
    }();
    (void)installed;
}
