// A recording's route saved from the group list's context menu, on the whole window with the
// demo card listed: the save dialog's suggested name, the file written and read back by gpsbabel,
// and the boxes that name the file or the failure.
#include "app/QorDlg.h"
#include "app/WindowTestEnvironment.h"
#include "library/ClipLibrary.h"
#include "settings/AppText.h"
#include "support/DemoCard.h"
#include "support/ModalAnswerer.h"
#include "support/RunProgram.h"
#include "ui/QorGroupListCtrl.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int kTimeoutMs = 60000;

bool HaveGpsbabel()
{
    return std::system("command -v gpsbabel >/dev/null 2>&1") == 0;
}

// How many track points gpsbabel reads from a file of the given format.
int PointsGpsbabelReads(const fs::path& file, const char* format)
{
    int status = -1;
    const std::string csv =
        fixture::RunCommand(std::string("gpsbabel -t -i ") + format + " -f " +
                                fixture::ShellQuote(file.string()) + " -o unicsv -F -",
                            &status);
    EXPECT_EQ(status, 0) << csv;
    std::istringstream in(csv);
    std::string line;
    int rows = -1; // the header
    while (std::getline(in, line))
        rows += line.empty() ? 0 : 1;
    return rows;
}

class RouteSaving : public testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<CQorDlg>();
        window_->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window_->VideoPanesReady(); }, kTimeoutMs));
        const fs::path card = environment_.Root() / "card";
        CopyDemoCard(card);
        window_->OpenAtStart(SourceKind::Folder, card.string());
        ASSERT_TRUE(QTest::qWaitFor([&] { return window_->Library().Clips().size() == 14; },
                                    kTimeoutMs));
    }

    void TearDown() override
    {
        window_->close();
        window_.reset();
    }

    // Chooses the menu entry textId of a group row, answers the save dialog with path (noting
    // the name it suggested) and the box that follows, and returns that box's text.
    std::string SaveFromMenu(int row, int textId, const fs::path& path, QString& suggested)
    {
        std::unique_ptr<QMenu> menu = window_->Controls().groupList->RowMenu(row);
        EXPECT_TRUE(menu);
        if (!menu)
            return {};
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().toStdString() == LoadAppString(textId))
                chosen = action;
        }
        EXPECT_TRUE(chosen);
        if (!chosen)
            return {};
        answerer_.ExpectDialog([&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_TRUE(files);
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            suggested = name->text();
            files->setDirectory(QString::fromStdString(path.parent_path().string()));
            name->setText(QString::fromStdString(path.filename().string()));
            dialog.accept();
        });
        answerer_.ExpectBox(QMessageBox::Ok);
        chosen->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return answerer_.Pending() == 0; }, kTimeoutMs));
        EXPECT_TRUE(answerer_.Unexpected().empty());
        const auto& box = answerer_.SeenModals().back();
        EXPECT_EQ(box.caption.toStdString(), LoadAppString(293));
        EXPECT_TRUE(box.plainText);
        return box.text.toStdString();
    }

    WindowTestEnvironment environment_;
    CModalAnswerer answerer_;
    std::unique_ptr<CQorDlg> window_;
};

} // namespace

TEST_F(RouteSaving, GpxAndKmlOfAGroupAreWrittenWhereTheUserChoseAndReadBack)
{
    if (!HaveGpsbabel())
        GTEST_SKIP() << "gpsbabel is not installed";
    const fs::path gpx = environment_.Root() / "routes" / "g1.gpx";
    fs::create_directories(gpx.parent_path());
    QString suggested;
    const std::string text = SaveFromMenu(1, 289, gpx, suggested);
    EXPECT_EQ(text, "Route saved to\n" + gpx.string());
    EXPECT_TRUE(suggested.startsWith("MOVI0004F_")) << suggested.toStdString();
    EXPECT_TRUE(suggested.endsWith(".gpx")) << suggested.toStdString();
    EXPECT_EQ(PointsGpsbabelReads(gpx, "gpx"), 435);

    const fs::path kml = environment_.Root() / "routes" / "g1.kml";
    SaveFromMenu(1, 290, kml, suggested);
    EXPECT_TRUE(suggested.endsWith(".kml")) << suggested.toStdString();
    EXPECT_GT(PointsGpsbabelReads(kml, "kml"), 0);
}

TEST_F(RouteSaving, AFileThatCannotBeWrittenIsReportedWithItsPath)
{
    // No file can be made in /proc, not even by root.
    const fs::path nowhere = "/proc/route.gpx";
    QString suggested;
    const std::string text = SaveFromMenu(0, 289, nowhere, suggested);
    EXPECT_EQ(text.rfind("The route could not be saved to\n" + nowhere.string() + "\n", 0), 0u)
        << text;
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_FALSE(window_->Controls().groupList->RowMenu(3)) << "no menu below the last row";
}
