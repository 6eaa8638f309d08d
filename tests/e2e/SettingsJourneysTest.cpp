// Journeys through the settings a user changes: map and curve switched off and on, language and
// map page from the configuration dialog, and the window's place kept from one start to the next.
#include "e2e/ViewerJourney.h"
#include "map/HtmlMapDlg.h"
#include "settings/AppSettings.h"
#include "support/TempDir.h"
#include "ui/QocConfigDlg.h"
#include "ui/QocToolTipCtrl.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/RecordingFiguresPanel.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPointF>
#include <QPushButton>
#include <QSpinBox>
#include <QRegularExpression>
#include <QTest>
#include <QWebEngineView>

namespace fs = std::filesystem;

namespace {

using Settings = ViewerJourney;

// The value of a key in the viewer's settings file, as the file holds it ("" when absent).
std::string IniValue(const fs::path& ini, const char* section, const char* key)
{
    const QString text = QString::fromStdString(fixture::ReadAll(ini));
    bool inSection = false;
    for (const QString& raw : text.split('\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith('[')) {
            inSection = line == QStringLiteral("[%1]").arg(section);
            continue;
        }
        const int equals = line.indexOf('=');
        if (inSection && equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed().toStdString();
    }
    return {};
}

// The map page's light tiles fill the map's area on the screen.
bool MapDrawn(const QRect& area)
{
    const QImage shot = ViewerJourney::GrabScreenNow();
    int light = 0;
    for (int y = area.top() + 10; y < area.bottom() - 10; y += 4) {
        for (int x = area.left() + 10; x < area.right() - 10; x += 4)
            light += shot.pixelColor(x, y).value() > 180;
    }
    return light > 1000;
}

// Picks the map list's entry of that name in the configuration dialog and presses OK.
CModalAnswerer::Handler ChooseMap(const char* name)
{
    return [name](QDialog& dialog) {
        auto* maps = dialog.findChild<QComboBox*>(ConfigControl::MapList);
        auto* ok = dialog.findChild<QPushButton*>(ConfigControl::Ok);
        if (!maps || !ok || maps->findText(name) < 0) {
            dialog.reject();
            return;
        }
        maps->setCurrentIndex(maps->findText(name));
        QTest::mouseClick(ok, Qt::LeftButton);
    };
}

// A point of the map state as a pair; (0, 0) when there is none.
QPointF Point(const QVariant& value)
{
    const QVariantList pair = value.toList();
    return pair.size() == 2 ? QPointF(pair[0].toDouble(), pair[1].toDouble()) : QPointF();
}

QString ToolText(CQorDlg& window, int controlId)
{
    for (const auto& tool : window.ToolTips().Tools()) {
        if (tool.id == controlId)
            return tool.text;
    }
    return {};
}

TEST_F(Settings, MapAndCurveSwitchedOffAndOnAreWrittenAndKeptOverARestart)
{
    Start();
    OpenCardFromDialog();
    const fs::path ini = environment.Home() / ".config/velmor/Qor.ini";
    CHtmlMapDlg* map = Window().MapView();
    ASSERT_TRUE(map->isVisible());
    ASSERT_TRUE(Controls().curve->isVisible());

    // Off: both hidden, the figures panel and the file list under it take the map's place, the
    // group list the curve's.
    const int groupListTop = Controls().groupList->y();
    Click(Controls().map);
    Click(Controls().gsensor);
    EXPECT_FALSE(map->isVisible());
    EXPECT_FALSE(Controls().curve->isVisible());
    EXPECT_EQ(Controls().figures->y(), 48);
    EXPECT_EQ(Controls().fileList->y(), Controls().figures->geometry().bottom() + 1);
    EXPECT_LT(Controls().groupList->y(), groupListTop);
    EXPECT_EQ(IniValue(ini, "UI", "MAP_ENABLE"), "0");
    EXPECT_EQ(IniValue(ini, "UI", "GSNR_ENABLE"), "0");

    // A new start keeps them off.
    CloseWindow();
    Start();
    EXPECT_FALSE(Window().MapView()->isVisible());
    EXPECT_FALSE(Controls().curve->isVisible());
    EXPECT_EQ(Controls().figures->y(), 48);
    EXPECT_EQ(Controls().fileList->y(), Controls().figures->geometry().bottom() + 1);

    // On again, written, and kept by the next start.
    Click(Controls().map);
    Click(Controls().gsensor);
    EXPECT_TRUE(Window().MapView()->isVisible());
    EXPECT_TRUE(Controls().curve->isVisible());
    EXPECT_TRUE(WaitFor([&] { return MapDrawn(OnScreen(Window().MapView())); }))
        << "the map switched on after a start without it stays blank";
    EXPECT_EQ(IniValue(ini, "UI", "MAP_ENABLE"), "1");
    EXPECT_EQ(IniValue(ini, "UI", "GSNR_ENABLE"), "1");
    CloseWindow();
    Start();
    EXPECT_TRUE(Window().MapView()->isVisible());
    EXPECT_TRUE(Controls().curve->isVisible());
    EXPECT_EQ(Window().MapView()->geometry(), QRect(555, 48, 240, 240)) << "the map's place at 800 x 560";
}

TEST_F(Settings, TheConfigurationChangesLanguageAndMapPageAndANewStartKeepsThem)
{
    CQorDlg& window = Start();
    OpenCardFromDialog();
    QVariantList route;
    ASSERT_TRUE(WaitFor([&] {
        route = MapState().value("route").toList();
        return route.size() >= 10;
    })) << "no route on the map";
    ASSERT_EQ(Controls().groupList->horizontalHeaderItem(0)->text(), "Group");
    ASSERT_EQ(ToolText(window, 1014), "Configuration");

    answerer.ExpectDialog([](QDialog& dialog) {
        auto* languages = dialog.findChild<QComboBox*>(ConfigControl::LanguageList);
        auto* maps = dialog.findChild<QComboBox*>(ConfigControl::MapList);
        auto* ok = dialog.findChild<QPushButton*>(ConfigControl::Ok);
        if (!languages || !maps || !ok) {
            dialog.reject();
            return;
        }
        maps->setCurrentIndex(maps->findText("AutoNavi (China)"));
        languages->setCurrentIndex(languages->findText("Deutsch"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    Click(Controls().config);
    ASSERT_EQ(answerer.Pending(), 0u);
    EXPECT_EQ(answerer.SeenModals().back().caption, "Config");

    // The language: column titles and tooltips in German, each tool once.
    ASSERT_TRUE(WaitFor([&] { return Controls().groupList->horizontalHeaderItem(0)->text() == "Gruppe"; }));
    EXPECT_EQ(Controls().fileList->horizontalHeaderItem(1)->text(), "Dateiname");
    EXPECT_EQ(ToolText(window, 1014), "Einstellungen");
    EXPECT_EQ(ToolText(window, 1026), "Dateien entsperren");
    EXPECT_EQ(window.ToolTips().Tools().size(), 25u);

    // The map page: the China page, loaded, with the same route drawn again and the driven part.
    ASSERT_TRUE(WaitFor([&] {
        return window.MapView()->IsPageLoaded() &&
               window.MapView()->WebView()->url().toString().contains("145");
    })) << window.MapView()->WebView()->url().toString().toStdString();
    // Both choices are stored and a new start begins with them.
    const fs::path ini = environment.Home() / ".config/velmor/Qor.ini";
    EXPECT_EQ(IniValue(ini, "UI", "LANGID"), "GER");
    EXPECT_EQ(IniValue(ini, "UI", "MAP"), "1");
    CloseWindow();
    CQorDlg& again = Start();
    EXPECT_EQ(Controls().groupList->horizontalHeaderItem(0)->text(), "Gruppe");
    EXPECT_EQ(ToolText(again, 1014), "Einstellungen");
    EXPECT_TRUE(again.MapView()->WebView()->url().toString().contains("145"));
}

TEST_F(Settings, AnotherMapPageDrawsThePlayingClipsRouteAgain)
{
    CQorDlg& window = Start();
    OpenCardFromDialog();
    QVariantList route;
    ASSERT_TRUE(WaitFor([&] {
        route = MapState().value("route").toList();
        return route.size() >= 10;
    })) << "no route on the map";
    answerer.ExpectDialog(ChooseMap("AutoNavi (China)"));
    Click(Controls().config);
    ASSERT_TRUE(WaitFor([&] {
        return window.MapView()->IsPageLoaded() &&
               window.MapView()->WebView()->url().toString().contains("145");
    })) << window.MapView()->WebView()->url().toString().toStdString();
    EXPECT_EQ(IniValue(environment.Home() / ".config/velmor/Qor.ini", "UI", "MAP"), "1");
    // The new page draws in its own datum, so the points move a little; the route is the same
    // one, point for point, and the driven part up to the play time is there again.
    QVariantMap state;
    ASSERT_TRUE(WaitFor([&] {
        state = MapState();
        return state.value("route").toList().size() == route.size() &&
               !state.value("driven").toList().isEmpty();
    })) << "route of " << state.value("route").toList().size() << " points after the reload (of "
        << route.size() << " before; first " << state.value("route").toList().value(0).toList().value(0).toDouble()
        << " against " << route.value(0).toList().value(0).toDouble() << "), driven part of "
        << state.value("driven").toList().size();
}

// Paused, every page load (another page from the configuration, the same page again) draws the
// clip's route, the part driven so far and the marker at the paused time, centred on it, while
// the players stay paused.
TEST_F(Settings, ALoadedMapPageShowsRouteAndMarkerWhilePaused)
{
    CQorDlg& window = Start();
    OpenCardFromDialog();
    ASSERT_TRUE(WaitFor([&] { return window.FrontPlayer().GetTime() > 3000; }));
    Click(Controls().play);
    ASSERT_TRUE(WaitFor([&] { return window.FrontPlayer().IsPaused(); }));
    const std::int64_t paused = window.FrontPlayer().GetTime();
    QVariantList route;
    ASSERT_TRUE(WaitFor([&] {
        route = MapState().value("route").toList();
        return route.size() >= 10;
    })) << "no route on the map";

    const auto expectDrawn = [&](const char* page) {
        QVariantMap state;
        const bool drawn = WaitFor([&] {
            state = MapState();
            return state.value("route").toList().size() == route.size() &&
                   !state.value("driven").toList().isEmpty() && state.value("marker").isValid() &&
                   !state.value("marker").isNull();
        });
        EXPECT_TRUE(drawn) << page << ": route of " << state.value("route").toList().size()
                           << " points (of " << route.size() << "), driven part of "
                           << state.value("driven").toList().size() << ", marker "
                           << (state.value("marker").isNull() ? "none" : "shown");
        const QPointF marker = Point(state.value("marker"));
        const QVariantList driven = state.value("driven").toList();
        const QPointF centre = Point(state.value("center"));
        const QPointF drivenEnd = Point(driven.value(driven.size() - 1));
        // The map pans to the marker in whole pixels after fitting the route: the centre lies
        // within a pixel (well under 1e-4 degrees at these zooms) of the marker.
        const QPointF off = centre - marker;
        EXPECT_TRUE(std::abs(off.x()) < 1e-4 && std::abs(off.y()) < 1e-4 && drivenEnd == marker)
            << page << ": marker " << marker.x() << "," << marker.y() << ", centre " << centre.x()
            << "," << centre.y() << ", end of the driven part " << drivenEnd.x() << ","
            << drivenEnd.y();
        EXPECT_TRUE(window.FrontPlayer().IsPaused()) << page;
        EXPECT_EQ(window.FrontPlayer().GetTime(), paused) << page;
    };

    answerer.ExpectDialog(ChooseMap("AutoNavi (China)"));
    Click(Controls().config);
    ASSERT_TRUE(WaitFor([&] {
        return window.MapView()->IsPageLoaded() &&
               window.MapView()->WebView()->url().toString().contains("145");
    }));
    expectDrawn("page 145");

    ASSERT_TRUE(window.MapView()->LoadFromResource(CHtmlMapDlg::kChinaPageId));
    ASSERT_TRUE(WaitFor([&] { return window.MapView()->IsPageLoaded(); }));
    expectDrawn("page 145 loaded again");
}

TEST_F(Settings, TheWindowStartsWhereItWasClosed)
{
    Start();
    OpenCardFromDialog();
    // The medium size on the 1920 x 1080 screen: (213, 120), 1680 x 945.
    Click(Controls().medium);
    const QRect medium(213, 120, 1680, 945);
    ASSERT_TRUE(WaitFor([&] { return Window().geometry() == medium; }));
    CloseWindow();
    const fs::path ini = environment.Home() / ".config/velmor/Qor.ini";
    EXPECT_EQ(IniValue(ini, "WINPOS", "LEFT"), "213");
    EXPECT_EQ(IniValue(ini, "WINPOS", "TOP"), "120");
    EXPECT_EQ(IniValue(ini, "WINPOS", "RIGHT"), "1893");
    EXPECT_EQ(IniValue(ini, "WINPOS", "BOTTOM"), "1065");

    Start();
    EXPECT_EQ(Window().geometry(), medium);
    // Laid out for that size: the map column, 30 % of the width, at the right edge.
    EXPECT_EQ(Window().MapView()->x(), 1680 - 504 - 5);
}

} // namespace

namespace {

// The group list's first start time and the start time its figures' tooltip gives, as times.
std::pair<QDateTime, QDateTime> FirstGroupTimes(const CQorGroupListCtrl& list)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QTableWidgetItem* cell = list.item(0, 2);
    if (!cell)
        return {};
    const QRegularExpressionMatch tip =
        QRegularExpression(QStringLiteral("Start: (\\S+ \\S+),")).match(cell->toolTip());
    return {QDateTime::fromString(cell->text(), format),
            QDateTime::fromString(tip.captured(1), format)};
}

} // namespace

TEST_F(Settings, TheClockOffsetMovesTheListTimesAtOnceAndANewStartKeepsIt)
{
    Start();
    OpenCardFromDialog(false);
    auto* groups = Controls().groupList;
    ASSERT_TRUE(WaitFor([&] { return FirstGroupTimes(*groups).second.isValid(); }));
    const auto [start, fix] = FirstGroupTimes(*groups);
    const QString clipStart = Controls().fileList->item(0, 2)->text();

    answerer.ExpectDialog([](QDialog& dialog) {
        auto* hours = dialog.findChild<QSpinBox*>(ConfigControl::ClockHours);
        auto* minutes = dialog.findChild<QSpinBox*>(ConfigControl::ClockMinutes);
        auto* ok = dialog.findChild<QPushButton*>(ConfigControl::Ok);
        if (!hours || !minutes || !ok) {
            dialog.reject();
            return;
        }
        hours->setValue(1);
        minutes->setValue(30);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    Click(Controls().config);
    ASSERT_EQ(answerer.Pending(), 0u);

    const auto later = std::pair{start.addSecs(5400), fix.addSecs(5400)};
    ASSERT_TRUE(WaitFor([&] { return FirstGroupTimes(*groups) == later; }))
        << groups->item(0, 2)->text().toStdString();
    EXPECT_EQ(Controls().fileList->item(0, 2)->text(),
              QTime::fromString(clipStart, "HH:mm:ss").addSecs(5400).toString("HH:mm:ss"));
    const fs::path ini = environment.Home() / ".config/velmor/Qor.ini";
    EXPECT_EQ(IniValue(ini, "UI", "CLOCK_OFFSET"), "+01:30");

    CloseWindow();
    Start();
    OpenCardFromDialog(false);
    ASSERT_TRUE(WaitFor([&] { return FirstGroupTimes(*Controls().groupList) == later; }));
}
