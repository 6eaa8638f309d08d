// The demo card loaded into the real list views shows exactly what `velmor-clips scan` prints for
// the same folder: every cell, row by row, and the lock image of every row; the current group and
// clip are marked apart from the selection, and stay marked when an unlock or a delete fills the
// lists anew.

#include "ListTestSupport.h"
#include "library/ClipLibrary.h"
#include "library/FiguresJob.h"
#include "parser/TextFormat.h"
#include "strings/LanguageTable.h"
#include "support/DemoCard.h"
#include "support/RunProgram.h"
#include "support/SettingsFolder.h"
#include "support/TempDir.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <sstream>

using fixture::RunCommand;
using fixture::ShellQuote;

namespace {

using Table = std::vector<std::vector<std::string>>;

std::vector<std::string> Split(const std::string& line, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(line);
    std::string part;
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!line.empty() && line.back() == separator)
        parts.push_back("");
    return parts;
}

// The group and clip tables of `velmor-clips scan`, without their header lines.
struct ScanTables {
    Table groups, clips;
};

ScanTables ParseScan(const std::string& output)
{
    std::vector<Table> tables;
    bool inTable = false;
    bool header = false;
    for (const std::string& line : Split(output, '\n')) {
        if (line.empty()) {
            inTable = true;
            header = true;
            continue;
        }
        if (!inTable)
            continue;
        if (header) {
            tables.emplace_back();
            header = false;
            continue;
        }
        tables.back().push_back(Split(line, '\t'));
    }
    return tables.size() == 2 ? ScanTables{tables[0], tables[1]} : ScanTables{};
}

// The recordings' figures as the window's worker hands them back, here on this thread.
void FillFigures(CClipLibrary& library)
{
    const std::atomic<bool> stop{false};
    RunFiguresJob(library.FiguresJobForLists(), stop,
                  [&library](GroupFigures result) { library.AcceptFigures(std::move(result)); });
}

int LockIndex(const std::string& letters)
{
    return (letters.find('G') != std::string::npos ? 1 : 0) |
           (letters.find('M') != std::string::npos ? 2 : 0);
}

class DemoCardLists : public SettingsFolder {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_THROW(card = DemoCardMaster());
        const std::string bin = std::getenv("VELMOR_BINARY_DIR");
        int status = -1;
        scan = ParseScan(
            RunCommand(bin + "/src/cli/velmor-clips scan " + ShellQuote(card.string()), &status));
        ASSERT_EQ(status, 0);
        const std::string trip =
            RunCommand(bin + "/src/cli/velmor-clips trip " + ShellQuote(card.string()), &status);
        ASSERT_EQ(status, 0);
        for (const std::string& line : Split(trip, '\n')) {
            const std::vector<std::string> cells = Split(line, '\t');
            if (cells.size() < 3 || cells[0] == "Group")
                continue;
            // "0.522 km" whatever the process locale's decimal mark
            std::istringstream number(cells[2]);
            number.imbue(std::locale::classic());
            double km = -1;
            number >> km;
            tripKm.push_back(km);
        }
    }

    void SetUp() override
    {
        SettingsFolder::SetUp();
        ASSERT_TRUE(CAppSettings::Instance().SetLanguage(LanguageIndexFromCode("GER")));
        window.resize(800, 560);
        groups = new CQorGroupListCtrl(&window);
        clips = new CQorFileListCtrl(&window);
        groups->setGeometry(5, 320, 540, 176);
        clips->setGeometry(555, 48, 240, 448);
        groups->InsertColumns();
        clips->InsertColumns();
        library.Attach(groups, clips, nullptr, nullptr, nullptr);
        ASSERT_TRUE(library.LoadSource(card.string(), ""));
    }

    static std::filesystem::path card;
    static ScanTables scan;
    static std::vector<double> tripKm; // each recording's distance as `velmor-clips trip` says
    QWidget window;
    CQorGroupListCtrl* groups = nullptr;
    CQorFileListCtrl* clips = nullptr;
    CClipLibrary library;
};

std::filesystem::path DemoCardLists::card;
ScanTables DemoCardLists::scan;
std::vector<double> DemoCardLists::tripKm;

TEST_F(DemoCardLists, CellsAndLockImagesEqualTheCommandLineToolsRows)
{
    ASSERT_EQ(scan.groups.size(), 3u);
    ASSERT_EQ(scan.clips.size(), 14u);
    const auto compare = [](QTableWidget& list, const Table& rows) {
        ASSERT_EQ(list.rowCount(), static_cast<int>(rows.size()));
        for (int row = 0; row < list.rowCount(); ++row) {
            SCOPED_TRACE(row);
            std::vector<std::string> expected = rows[static_cast<size_t>(row)];
            const int lock = LockIndex(expected.back());
            expected.pop_back();
            // The group list's last column, the distance, is not part of the scan.
            std::vector<std::string> shown = RowTexts(list, row);
            shown.resize(expected.size());
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(ShownLockImage(list, row), ExpectedLockImage(lock));
        }
    };
    compare(*groups, scan.groups);
    compare(*clips, scan.clips);
    // The card's locks as its maker describes them: the name lock in group 0, the read-only lock
    // in group 2.
    EXPECT_EQ(ShownLockImage(*groups, 0), ExpectedLockImage(1));
    EXPECT_EQ(ShownLockImage(*groups, 1), ExpectedLockImage(0));
    EXPECT_EQ(ShownLockImage(*groups, 2), ExpectedLockImage(2));
}

TEST_F(DemoCardLists, GroupZeroAndClipZeroAreMarkedWhileTheSelectionIsElsewhere)
{
    window.show();
    ASSERT_EQ(library.MarkCurrentClip(0), 1);
    groups->selectRow(2);
    clips->selectRow(5);
    EXPECT_TRUE(groups->IsRowHighlighted(0));
    EXPECT_TRUE(clips->IsRowHighlighted(0));
    EXPECT_FALSE(groups->IsRowHighlighted(2));
    EXPECT_FALSE(clips->IsRowHighlighted(5));
    EXPECT_EQ(RowColour(*groups, 0), RowColour(*clips, 0));
    EXPECT_NE(RowColour(*groups, 0), RowColour(*groups, 2));
    EXPECT_NE(RowColour(*groups, 0), RowColour(*groups, 1));
    EXPECT_NE(RowColour(*clips, 0), RowColour(*clips, 5));
    EXPECT_NE(RowColour(*clips, 0), RowColour(*clips, 1));

    // Marking a clip of the last group moves both marks and scrolls the clip into view.
    ASSERT_EQ(library.MarkCurrentClip(13), 1);
    EXPECT_FALSE(groups->IsRowHighlighted(0));
    EXPECT_TRUE(groups->IsRowHighlighted(2));
    EXPECT_TRUE(clips->IsRowHighlighted(13));
    EXPECT_TRUE(clips->viewport()->rect().contains(
        QRect(0, clips->visualItemRect(clips->item(13, 0)).top(), 1, clips->rowHeight(13))));
}

TEST_F(DemoCardLists, TheCurrentClipStaysMarkedWhenUnlockAndDeleteFillTheListsAnew)
{
    fixture::TempDir temp;
    CopyDemoCard(temp / "card");
    ASSERT_TRUE(library.LoadSource((temp / "card").string(), ""));
    window.show();
    // The last AVI clip plays; the event pair of group 0 is unlocked.
    ASSERT_EQ(library.MarkCurrentClip(13), 1);
    groups->SetRowChecked(0, true);
    ASSERT_EQ(library.UnlockChecked(), 1);
    EXPECT_EQ(RowTexts(*clips, 4)[1], "MOV_0003F.MOV");
    EXPECT_TRUE(groups->IsRowHighlighted(2));
    EXPECT_TRUE(clips->IsRowHighlighted(13));
    EXPECT_EQ(RowColour(*clips, 13), RowColour(*groups, 2));
    EXPECT_NE(RowColour(*clips, 13), RowColour(*clips, 12));

    // The six clips of group 1 go: the AVI clip is now row 7 of group 1, and marked there.
    groups->SetRowChecked(0, false);
    groups->SetRowChecked(1, true);
    ASSERT_EQ(library.DeleteChecked(), 1);
    ASSERT_EQ(clips->rowCount(), 8);
    EXPECT_EQ(RowTexts(*clips, 7)[1], "FILE0008.AVI");
    EXPECT_TRUE(groups->IsRowHighlighted(1));
    EXPECT_TRUE(clips->IsRowHighlighted(7));
    EXPECT_FALSE(groups->IsRowHighlighted(0));
    EXPECT_FALSE(clips->IsRowHighlighted(6));
    EXPECT_EQ(RowColour(*clips, 7), RowColour(*groups, 1));
}

// The distance column shows each recording's distance as the command-line tool computes it, in
// km or in miles as the unit switches, and every row's tooltip carries all of its figures.
TEST_F(DemoCardLists, DistanceColumnAndTooltipShowTheRecordingsFiguresInEitherUnit)
{
    ASSERT_EQ(tripKm.size(), 3u);
    const auto distances = [&] {
        std::vector<std::string> shown;
        for (int row = 0; row < groups->rowCount(); ++row)
            shown.push_back(RowTexts(*groups, row)[5]);
        return shown;
    };
    EXPECT_EQ(ColumnTitles(*groups)[5], "Strecke");
    EXPECT_EQ(distances(), (std::vector<std::string>{"<none>", "<none>", "<none>"}))
        << "filled before the figures";
    FillFigures(library);
    EXPECT_EQ(distances(), (std::vector<std::string>{"0.5 km", "1.3 km", "0.2 km"}));
    for (size_t g = 0; g < tripKm.size(); ++g)
        EXPECT_EQ(distances()[g], FormatC("%.1f km", tripKm[g]));
    const QString tip = groups->item(1, 0)->toolTip();
    for (const char* label : {"Strecke: 1.3 km\n", "Fahrzeit: ", "Gesamtzeit: ",
                              "Höchstgeschwindigkeit: ", "Durchschnitt in Fahrt: ", "Start: ", "Ende: "})
        EXPECT_TRUE(tip.contains(QString::fromUtf8(label))) << label << "\n" << tip.toStdString();
    EXPECT_EQ(groups->item(1, 3)->toolTip(), tip);

    groups->SetUnitKmh(false);
    EXPECT_EQ(distances(), (std::vector<std::string>{"0.3 mi", "0.8 mi", "0.1 mi"}));
    for (size_t g = 0; g < tripKm.size(); ++g)
        EXPECT_EQ(distances()[g], FormatC("%.1f mi", tripKm[g] / 1.609344));
    EXPECT_TRUE(groups->item(1, 0)->toolTip().contains(" mph"));
    groups->SetUnitKmh(true);
    EXPECT_EQ(distances()[1], "1.3 km");

    // Filled anew (a reload), the rows get their figures again.
    ASSERT_TRUE(library.LoadSource(card.string(), ""));
    FillFigures(library);
    EXPECT_EQ(distances(), (std::vector<std::string>{"0.5 km", "1.3 km", "0.2 km"}));
}

} // namespace
