// The group and clip lists as the window and the user use them: rows added by the library,
// column titles and widths across size and language changes, cut texts and their tooltips,
// dragged widths, lock images, ticks, the current-row mark, scrolling, header clicks and
// double-clicks.

#include "ListTestSupport.h"
#include "PaintedTexts.h"
#include "library/ListCells.h"
#include "library/ListColumns.h"
#include "settings/AppText.h"
#include "support/SettingsFolder.h"
#include "strings/LanguageTable.h"
#include "playback/MessageNumbers.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/WidgetTestSupport.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QHelpEvent>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

constexpr int64_t kStart = 1778926500; // a quarter past ten on 16 May 2026, UTC

// Both lists are children of the window, which owns and deletes them, so the plain pointers need
// no clean-up. The window also records the messages the lists send. SetUp leaves it hidden and the
// lists without rows: a test adds its own rows and calls window.show() when it needs real layout,
// clicks or painting.
class ClipLists : public SettingsFolder {
protected:
    void SetUp() override
    {
        // The base class prepares the settings first, since SetLanguage works on the shared
        // CAppSettings. The language in turn is set before InsertColumns, so that the columns
        // start with English titles.
        SettingsFolder::SetUp();
        SetLanguage("ENG");
        window.resize(800, 560);
        groups = new CQorGroupListCtrl(&window);
        clips = new CQorFileListCtrl(&window);
        groups->setGeometry(5, 300, 540, 150);
        clips->setGeometry(555, 48, 240, 448);
        groups->InsertColumns();
        clips->InsertColumns();
    }

    // A failed ASSERT here only leaves this helper, and the test runs on. Tests that expect new
    // titles call RelabelColumns on both lists afterwards.
    static void SetLanguage(const char* code)
    {
        ASSERT_TRUE(CAppSettings::Instance().SetLanguage(LanguageIndexFromCode(code)));
    }

    // Groups numbered in an order no sorting of any column keeps.
    void AddGroups(std::initializer_list<int> numbers)
    {
        // The lock value goes by position, not by group number: the rows of one call get 0, 1, 2,
        // 3, 0 and so on. Row r therefore has lock r % 4, provided the list was empty before.
        int lock = 0;
        for (const int n : numbers) {
            // A higher number means a longer, smaller and earlier group. Number 3 gives 60000 * 4
            // = 240000 ms, shown as " 240 s ", a size of 100 - 3 = 97 MB, and a start 180 seconds
            // before kStart.
            ASSERT_TRUE(groups->AddGroupRow(n, "FHD", 60000u * static_cast<uint64_t>(n + 1),
                                            static_cast<uint64_t>(100 - n) << 20, lock++ % 4,
                                            kStart - 60 * n));
        }
    }

    void AddClips(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Three clips to a group, with names counting down while sizes count up. For i = 3
            // this gives group 1, clip 0, MOVI8997F.MOV, 4 MB and lock 3. The start times repeat
            // after five clips, so i = 5 starts at kStart again.
            ASSERT_TRUE(clips->AddClipRow(i / 3, i % 3, "/media/card/DCIM/MOVIE",
                                          "MOVI" + std::to_string(9000 - i) + "F.MOV", 16000,
                                          (static_cast<uint64_t>(i) + 1) << 20, i % 4,
                                          kStart + 16 * (i % 5)));
        }
    }

    // The point is in viewport coordinates, so events aimed at it must go to list.viewport(), not
    // to the list itself. The cell must hold an item.
    QPoint CellCentre(QTableWidget& list, int row, int column)
    {
        return list.visualItemRect(list.item(row, column)).center();
    }

    // The tooltip a pointer resting at `at` brings up (empty: none).
    static QString ToolTipAt(QWidget& viewport, QPoint at)
    {
        // Qt may take a moment to hide a tooltip. Without the wait, one left from an earlier call
        // could be read as the answer to this one.
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
        QHelpEvent help(QEvent::ToolTip, at, viewport.mapToGlobal(at));
        // The event is handled before sendEvent returns, so the tooltip can be read at once, with
        // no real hovering or hover delay.
        QApplication::sendEvent(&viewport, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // The texts painted inside rect of a widget, joined.
    static QString TextPaintedIn(QWidget& widget, QRect rect)
    {
        QString joined;
        const CPaintedTexts texts(widget);
        for (size_t i = 0; i < texts.Texts().size(); ++i) {
            // A text counts by its recorded position alone: one that begins outside rect is left
            // out even if it runs into it. The rectangle must be in the coordinates of the widget
            // given.
            if (rect.contains(texts.Positions()[i].toPoint()))
                joined += texts.Texts()[i];
        }
        return joined;
    }

    CMessageRecorder window;
    CQorGroupListCtrl* groups = nullptr;
    CQorFileListCtrl* clips = nullptr;
};

TEST_F(ClipLists, ColumnsFollowTheListsSizeWhileTheTitlesFollowTheLanguage)
{
    window.show();
    // Each list's share of the room inside its frame; the group list fits it without scrolling.
    const auto expectShares = [&] {
        // The viewport's width is read anew at each call, so the same check holds after a resize
        // and after a scroll bar has taken part of the room.
        EXPECT_EQ(ColumnWidths(*groups), ColumnWidths(groups->viewport()->width(), 5, kGroupColumnShare));
        EXPECT_EQ(ColumnWidths(*clips), ColumnWidths(clips->viewport()->width(), 6, kClipColumnShare));
        EXPECT_EQ(groups->horizontalScrollBar()->maximum(), 0);
    };
    expectShares();
    EXPECT_EQ(ColumnTitles(*groups),
              (std::vector<std::string>{"Group", "Resolution", "Start Time", "Length", "File Size"}));
    EXPECT_EQ(ColumnTitles(*clips), (std::vector<std::string>{"ID", "File Name", "Start Time",
                                                              "End Time", "File Size", "Folder"}));

    // The window grows, and rows enough for a scroll bar arrive: the columns follow both.
    groups->resize(900, 150);
    clips->resize(400, 448);
    AddGroups({0, 1, 2, 3, 4, 5, 6, 7});
    AddClips(40);
    // Runs the pending events, so that the layout has settled before widths are read.
    QTest::qWait(0);
    // Without a visible scroll bar the viewport would not have narrowed, and the next check would
    // not cover that case. Eight rows of at least 24 pixels need 192, more than the list's height
    // of 150.
    ASSERT_TRUE(groups->verticalScrollBar()->isVisible());
    expectShares();
    // expectShares compares the columns with the viewport as it is now, so it would also pass if
    // nothing had grown. This shows that the first column really became wider.
    EXPECT_GT(ColumnWidths(*groups)[0], 108);

    // A language change re-titles without touching the widths.
    const std::vector<int> groupWidths = ColumnWidths(*groups);
    const std::vector<int> clipWidths = ColumnWidths(*clips);
    SetLanguage("GER");
    groups->RelabelColumns();
    clips->RelabelColumns();
    EXPECT_EQ(ColumnTitles(*groups), (std::vector<std::string>{"Gruppe", "Auflösung", "Startzeit",
                                                               "Dauer", "Dateigröße"}));
    EXPECT_EQ(ColumnTitles(*clips), (std::vector<std::string>{"Nr.", "Dateiname", "Startzeit",
                                                              "Endzeit", "Dateigröße", "Ordner"}));
    SetLanguage("JPN");
    groups->RelabelColumns();
    clips->RelabelColumns();
    EXPECT_EQ(ColumnTitles(*groups)[0], "グループ");
    EXPECT_EQ(ColumnTitles(*clips)[5], "フォルダー");
    EXPECT_EQ(ColumnWidths(*groups), groupWidths);
    EXPECT_EQ(ColumnWidths(*clips), clipWidths);
}

// What the user reads: on a wide list the start time whole; in a narrow one the file name and a
// long title cut with an ellipsis, their whole text as the tooltip, and no tooltip on a cell
// that shows all of its text.
TEST_F(ClipLists, ACutTextEndsInAnEllipsisAndShowsItselfWholeAsTheTooltip)
{
    SetLanguage("RUS");
    groups->RelabelColumns();
    clips->RelabelColumns();
    AddGroups({0, 1});
    AddClips(3);
    groups->resize(1000, 150);
    window.show();
    QTest::qWait(0);

    // Both lists have the start time in column 2 under the same title, text 118. The group list at
    // 1000 pixels has room for it, while the clip list at 240 must cut it.
    const QString start = QString::fromStdString(GroupStartText(kStart));
    const QString title = QString::fromStdString(LoadAppString(118));
    EXPECT_TRUE(CPaintedTexts(*groups->viewport()).Painted(start));
    EXPECT_TRUE(CPaintedTexts(*groups->horizontalHeader()->viewport()).Painted(title));
    EXPECT_EQ(ToolTipAt(*groups->viewport(), CellCentre(*groups, 0, 2)), "");

    const QString name = clips->item(0, 1)->text();
    const QString shown = TextPaintedIn(*clips->viewport(), clips->visualItemRect(clips->item(0, 1)));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // Without its last character, the ellipsis, the painted text must be the beginning of the file
    // name, so the cut is at the end and not in the middle.
    EXPECT_TRUE(name.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_EQ(ToolTipAt(*clips->viewport(), CellCentre(*clips, 0, 1)), name);

    QHeaderView* header = clips->horizontalHeader();
    // sectionViewportPosition takes horizontal scrolling into account, so the rectangle fits what
    // the header's viewport paints and can also serve as the place to point at.
    const QRect titleRect(header->sectionViewportPosition(2), 0, header->sectionSize(2), header->height());
    const QString shownTitle = TextPaintedIn(*header->viewport(), titleRect);
    EXPECT_TRUE(shownTitle.endsWith(QChar(0x2026))) << shownTitle.toStdString();
    EXPECT_EQ(ToolTipAt(*header->viewport(), titleRect.center()), title);
}

TEST_F(ClipLists, ADraggedWidthStaysUntilTheListsSizeChanges)
{
    AddClips(3);
    window.show();
    QTest::qWait(0);
    const std::vector<int> fitted = ColumnWidths(*clips);
    QHeaderView* header = clips->horizontalHeader();
    // The last pixel of column 1, where a press takes hold of the border and resizes the column
    // instead of clicking its title.
    const int edge = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + 30, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + 60, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 60, y));
    const int dragged = clips->columnWidth(1);
    EXPECT_EQ(dragged, fitted[1] + 60);

    // Rows that bring a scroll bar, a refill and a language change leave the dragged width.
    clips->DeleteAllRows();
    // Forty rows need a scroll bar, which narrows the viewport. That would refit the columns of a
    // list nobody has dragged, as the size test above shows.
    AddClips(40);
    QTest::qWait(0);
    ASSERT_TRUE(clips->verticalScrollBar()->isVisible());
    SetLanguage("GER");
    clips->RelabelColumns();
    EXPECT_EQ(clips->columnWidth(1), dragged);
    // The columns that were not dragged keep their widths too: one drag stops the fitting for the
    // whole list until its size changes.
    EXPECT_EQ(clips->columnWidth(0), fitted[0]);

    // A new size of the list fits every column again.
    clips->resize(300, 448);
    QTest::qWait(0);
    EXPECT_EQ(ColumnWidths(*clips), ColumnWidths(clips->viewport()->width(), 6, kClipColumnShare));
}

TEST_F(ClipLists, RowsShowTheCellTextsAndTheLockImageOfEachRow)
{
    AddGroups({3, 0, 2, 1});
    AddClips(4);
    ASSERT_EQ(groups->rowCount(), 4);
    EXPECT_EQ(RowTexts(*groups, 0)[0], "G3");
    EXPECT_EQ(RowTexts(*groups, 0)[3], " 240 s ");
    EXPECT_EQ(RowTexts(*groups, 0)[4], " 97 MB");
    // The start and end texts are taken from the row itself, so this compares only the other four
    // cells.
    EXPECT_EQ(RowTexts(*clips, 3),
              (std::vector<std::string>{"G1-0", "MOVI8997F.MOV", RowTexts(*clips, 3)[2],
                                        RowTexts(*clips, 3)[3], " 4 MB",
                                        "/media/card/DCIM/MOVIE"}));
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(ShownLockImage(*groups, row), ExpectedLockImage(row % 4));
        EXPECT_EQ(ShownLockImage(*clips, row), ExpectedLockImage(row % 4));
        EXPECT_GE(groups->rowHeight(row), 24);
        EXPECT_GE(clips->rowHeight(row), 24);
    }
    // As the user sees it: the padlock's blue on rows with a lock, none on the row without.
    const QImage shown = groups->viewport()->grab().toImage();
    // Looks for one pixel of exactly the padlock's blue, with the alpha byte masked off. Cell
    // coordinates serve as image coordinates, which holds only at a device pixel ratio of 1.
    const auto hasPadlock = [&](int row) {
        const QRect cell = groups->visualItemRect(groups->item(row, 0));
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if ((shown.pixel(x, y) & 0xFFFFFF) == 0x1E86E8)
                    return true;
        return false;
    };
    EXPECT_FALSE(hasPadlock(0));
    EXPECT_TRUE(hasPadlock(1));
    EXPECT_TRUE(hasPadlock(2));
    EXPECT_TRUE(hasPadlock(3));

    groups->DeleteAllRows();
    clips->DeleteAllRows();
    EXPECT_EQ(groups->rowCount(), 0);
    EXPECT_EQ(clips->rowCount(), 0);
}

TEST_F(ClipLists, TicksReadBackByRowIndex)
{
    AddGroups({0, 1, 2, 3});
    window.show();
    // The user ticks rows 1 and 3 on their check boxes.
    for (const int row : {1, 3}) {
        const QRect cell = groups->visualItemRect(groups->item(row, 0));
        // The check box's width depends on the style. With an indicator of 13 pixels the click
        // lands 3 + 6 = 9 pixels from the cell's left edge.
        const int indicator = groups->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        QTest::mouseClick(groups->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + 3 + indicator / 2, cell.center().y()));
    }
    EXPECT_FALSE(groups->IsRowChecked(0));
    EXPECT_TRUE(groups->IsRowChecked(1));
    EXPECT_FALSE(groups->IsRowChecked(2));
    EXPECT_TRUE(groups->IsRowChecked(3));
    // With four rows, 4 is just past the end. Indexes outside the list read as not ticked.
    EXPECT_FALSE(groups->IsRowChecked(4));
    EXPECT_FALSE(groups->IsRowChecked(-1));
    groups->SetRowChecked(1, false);
    EXPECT_FALSE(groups->IsRowChecked(1));
}

TEST_F(ClipLists, HeaderClicksNeverReorderTheRows)
{
    AddGroups({2, 0, 3, 1});
    AddClips(6);
    window.show();
    std::vector<std::vector<std::string>> groupRows, clipRows;
    for (int row = 0; row < 4; ++row)
        groupRows.push_back(RowTexts(*groups, row));
    for (int row = 0; row < 6; ++row)
        clipRows.push_back(RowTexts(*clips, row));
    for (QTableWidget* list : {static_cast<QTableWidget*>(groups), static_cast<QTableWidget*>(clips)}) {
        QHeaderView* header = list->horizontalHeader();
        for (int column = 0; column < list->columnCount(); ++column) {
            // Ten pixels into the section keeps the click off the border, where it would start a
            // resize.
            const QPoint at(header->sectionViewportPosition(column) + 10, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            // A second click would turn an ascending sort into a descending one. The clips already
            // stand in ascending size, so the first click alone could sort them unnoticed.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        }
    }
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(RowTexts(*groups, row), groupRows[static_cast<size_t>(row)]);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(RowTexts(*clips, row), clipRows[static_cast<size_t>(row)]);
}

TEST_F(ClipLists, DoubleClicksSendTheRowOrMinusOneAndSingleClicksNothing)
{
    AddGroups({0, 1, 2});
    AddClips(3);
    window.show();
    struct Case {
        QTableWidget* list;
        int row;  // -1: the empty space below the last row
        unsigned message;
    };
    const Case cases[] = {
        {groups, 0, UM_GROUP_ACTIVATE}, {groups, 2, UM_GROUP_ACTIVATE}, {groups, -1, UM_GROUP_ACTIVATE},
        {clips, 1, UM_FILE_ACTIVATE},   {clips, 2, UM_FILE_ACTIVATE},   {clips, -1, UM_FILE_ACTIVATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const int lastRow = c.list->rowCount() - 1;
        // Sixty pixels below the centre of the last row is empty space as long as rows are lower
        // than 120 pixels and the viewport reaches that far.
        const QPoint at = c.row >= 0 ? CellCentre(*c.list, c.row, 2)
                                     : CellCentre(*c.list, lastRow, 2) + QPoint(0, 60);
        // The recorder keeps adding to its lists, so they are emptied for each case. Otherwise the
        // exact comparison below would see earlier messages.
        window.messages.clear();
        window.wParams.clear();
        QTest::mouseClick(c.list->viewport(), Qt::LeftButton, {}, at);
        EXPECT_TRUE(window.messages.empty());
        QTest::mouseDClick(c.list->viewport(), Qt::LeftButton, {}, at);
        // Must be an ASSERT, since the next line reads wParams[0], which exists only if a message
        // came.
        ASSERT_EQ(window.messages, std::vector<unsigned>{c.message});
        // The cast to a signed type lets the -1 for empty space compare equal to c.row.
        EXPECT_EQ(static_cast<intptr_t>(window.wParams[0]), c.row);
    }
    // A right-button double-click activates nothing.
    window.messages.clear();
    QTest::mouseDClick(groups->viewport(), Qt::RightButton, {}, CellCentre(*groups, 0, 1));
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(ClipLists, TheMessagesGoToTheTargetTheWindowGives)
{
    AddClips(2);
    window.show();
    CMessageRecorder other;
    clips->SetMessageTarget(&other);
    QTest::mouseDClick(clips->viewport(), Qt::LeftButton, {}, CellCentre(*clips, 1, 1));
    // The given target replaces the parent window as receiver and is not served in addition to it.
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(other.messages, std::vector<unsigned>{UM_FILE_ACTIVATE});
}

TEST_F(ClipLists, TheCurrentRowMarkStandsApartFromTheSelection)
{
    AddGroups({0, 1, 2, 3});
    AddClips(5);
    window.show();
    groups->SetRowHighlight(0, true);
    clips->SetRowHighlight(0, true);
    groups->selectRow(2);
    clips->selectRow(3);
    for (QTableWidget* list : {static_cast<QTableWidget*>(groups), static_cast<QTableWidget*>(clips)}) {
        const int selected = list->selectionModel()->selectedRows().at(0).row();
        const QRgb mark = RowColour(*list, 0);
        const QRgb selection = RowColour(*list, selected);
        const QRgb plain = RowColour(*list, 1);
        EXPECT_NE(mark, selection);
        EXPECT_NE(mark, plain);
        EXPECT_NE(selection, plain);
        // Selecting the marked row keeps it marked.
        list->selectRow(0);
        // The mark wins over the selection colour when a row has both.
        EXPECT_EQ(RowColour(*list, 0), mark);
    }
    EXPECT_TRUE(groups->IsRowHighlighted(0));
    EXPECT_FALSE(groups->IsRowHighlighted(2));
    // The loop above left row 0 selected. Its selection colour must go before the row can be
    // compared with a plain one.
    groups->clearSelection();
    groups->SetRowHighlight(0, false);
    EXPECT_FALSE(groups->IsRowHighlighted(0));
    EXPECT_EQ(RowColour(*groups, 0), RowColour(*groups, 1));
    // Rows that do not exist are ignored.
    groups->SetRowHighlight(9, true);
    clips->EnsureRowVisible(-1);
}

TEST_F(ClipLists, EnsureRowVisibleScrollsVerticallyOnly)
{
    AddClips(60);
    window.show();
    // A scroll bar limits the value to its range, so the 50 expected below also needs columns at
    // least 50 pixels wider than the viewport.
    clips->horizontalScrollBar()->setValue(50);
    clips->EnsureRowVisible(55);
    const QRect row = clips->visualItemRect(clips->item(55, 0));
    // The rectangle is one pixel wide at x = 0, so only the row's height is tested. The cell's own
    // left edge is scrolled out of view here.
    EXPECT_TRUE(clips->viewport()->rect().contains(QRect(0, row.top(), 1, row.height())));
    EXPECT_EQ(clips->horizontalScrollBar()->value(), 50);
    clips->EnsureRowVisible(0);
    EXPECT_EQ(clips->visualItemRect(clips->item(0, 0)).top(), 0);
}

} // namespace
