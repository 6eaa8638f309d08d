// The recordings' figures in the whole window (offscreen: no video needed): the lists are filled
// first and the Distance column and the figures panel fill in as the figures come back from their
// worker; another source brings its own figures and clears the panel of the last one.
#include "app/QorDlg.h"
#include "app/WindowTestEnvironment.h"
#include "library/ClipLibrary.h"
#include "playback/PlaybackControl.h"
#include "support/DemoCard.h"
#include "support/ModalAnswerer.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/RecordingFiguresPanel.h"

#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace fs = std::filesystem;

namespace {

constexpr int kTimeoutMs = 60000;
constexpr int kDistanceColumn = 5;

class RecordingFiguresWindow : public testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<CQorDlg>();
        window_->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window_->VideoPanesReady(); }, kTimeoutMs));
    }

    void TearDown() override
    {
        window_->close();
        window_.reset();
    }

    const MainWindowControls& c() const { return window_->Controls(); }

    void Open(const fs::path& folder)
    {
        // The tree loads on the background thread; without video (offscreen) no open guard is
        // set, so the load itself is waited for.
        window_->OpenAtStart(SourceKind::Folder, folder.string());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !window_->Playback().OpenPending() && !window_->FileWorkRunning(); },
            kTimeoutMs));
    }

    std::vector<std::string> Distances() const
    {
        std::vector<std::string> shown;
        for (int row = 0; row < c().groupList->rowCount(); ++row) {
            const QTableWidgetItem* cell = c().groupList->item(row, kDistanceColumn);
            shown.push_back(cell ? cell->text().toStdString() : "");
        }
        return shown;
    }

    bool WaitForDistances(const std::vector<std::string>& expected)
    {
        return QTest::qWaitFor([&] { return Distances() == expected; }, kTimeoutMs);
    }

    std::string PanelFirstLine() const
    {
        const QStringList& lines = c().figures->Lines();
        return lines.isEmpty() ? std::string() : lines.front().toStdString();
    }

    WindowTestEnvironment environment_;
    CModalAnswerer answerer_;
    std::unique_ptr<CQorDlg> window_;
};

TEST_F(RecordingFiguresWindow, ListsFillFirstThenTheFiguresComeIn)
{
    // Every row and each row's first distance as the list models see them, in order.
    std::vector<std::string> events;
    std::set<int> rowsWithFigures;
    QObject::connect(c().groupList->model(), &QAbstractItemModel::rowsInserted,
                     [&] { events.push_back("row"); });
    QObject::connect(c().fileList->model(), &QAbstractItemModel::rowsInserted,
                     [&] { events.push_back("row"); });
    QObject::connect(c().groupList->model(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to) {
                         if (from.column() <= kDistanceColumn && to.column() >= kDistanceColumn &&
                             !c().groupList->model()->index(from.row(), kDistanceColumn).data()
                                  .toString().isEmpty() &&
                             rowsWithFigures.insert(from.row()).second)
                             events.push_back("figures");
                     });
    EXPECT_TRUE(c().figures->Lines().isEmpty());
    const fs::path card = environment_.Root() / "card";
    CopyDemoCard(card);
    Open(card);
    ASSERT_TRUE(WaitForDistances({"0.5 km", "1.3 km", "0.2 km"})) << testing::PrintToString(Distances());

    ASSERT_EQ(std::count(events.begin(), events.end(), "row"), 3 + 14);
    ASSERT_EQ(std::count(events.begin(), events.end(), "figures"), 3);
    const auto firstFigures = std::find(events.begin(), events.end(), "figures");
    EXPECT_EQ(std::find(firstFigures, events.end(), "row"), events.end())
        << "no row after the first figures";

    // The panel: the first clip's recording, in km, or in miles when the unit is mph.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c().figures->Lines().isEmpty(); }, kTimeoutMs));
    EXPECT_EQ(PanelFirstLine(), "Distance: 0.5 km");
    EXPECT_EQ(c().figures->Lines().size(), 7);
    c().figures->SetUnitKmh(false);
    EXPECT_EQ(PanelFirstLine(), "Distance: 0.3 mi");
    c().figures->SetUnitKmh(true);
}

TEST_F(RecordingFiguresWindow, AnotherSourceBringsItsOwnFigures)
{
    const fs::path a = environment_.Root() / "a";
    const fs::path b = environment_.Root() / "b";
    CopyDemoCard(a);
    CopyDemoCard(b);
    // b: the demo card without its first recording.
    for (const char* name : {"MOVI0001", "MOVI0002", "MOVG0003"}) {
        for (const char* side : {"F", "R"})
            fs::remove(b / "DCIM/MOVIE" / (std::string(name) + side + ".MOV"));
    }
    Open(a);
    Open(b);
    ASSERT_TRUE(WaitForDistances({"1.3 km", "0.2 km"})) << testing::PrintToString(Distances());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->FiguresWorkRunning(); }, kTimeoutMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(Distances(), (std::vector<std::string>{"1.3 km", "0.2 km"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PanelFirstLine() == "Distance: 1.3 km"; }, kTimeoutMs))
        << PanelFirstLine();
}

} // namespace
