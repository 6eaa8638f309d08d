// The main window's tooltips: registration across language changes, what a tooltip shows, and
// the speed read-out's tool found by position.

#include "support/SettingsFolder.h"
#include "settings/AppText.h"
#include "strings/LanguageTable.h"
#include "ui/QocToolTipCtrl.h"
#include "window/ToolTipTools.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <gtest/gtest.h>
#include <map>

namespace {

// The 25 controls by id and the string id of each label, as the window's tooltips must be.
const std::map<int, int> kExpectedTools = {
    {57670, 198}, {1014, 183}, {1013, 182}, {1045, 195}, {1017, 186}, {1022, 190}, {1025, 193},
    {1023, 191},  {1026, 194}, {1021, 189}, {1024, 192}, {4, 196},    {1044, 197}, {1001, 179},
    {1015, 134},  {1005, 181}, {1018, 184}, {1006, 180}, {1016, 185}, {1046, 188}, {1019, 187},
    {1056, 199},  {1052, 137}, {1059, 138}, {1060, 139},
};

const QRect kReadoutRect(594, 2, 90, 32);

// A stand-in for the main window: a button per tool, the speed read-out a label that ignores the
// mouse.
class ToolTips : public SettingsFolder {
protected:
    void SetUp() override
    {
        SettingsFolder::SetUp();
        SetLanguage("ENG");
        window.resize(800, 560);
        int x = 0;
        for (const auto& [id, string] : kExpectedTools) {
            QWidget* control = nullptr;
            if (id == kSpeedReadoutControlId) {
                control = new QLabel(&window);
                control->setAttribute(Qt::WA_TransparentForMouseEvents);
                control->setGeometry(kReadoutRect);
            } else {
                control = new QPushButton(&window);
                control->setGeometry(x, 200, 30, 30);
                x += 31;
            }
            controls[id] = control;
        }
        toolTips.Setup(&window);
        window.show();
    }

    void TearDown() override
    {
        QToolTip::hideText();
        SettingsFolder::TearDown();
    }

    static void SetLanguage(const char* code)
    {
        ASSERT_TRUE(CAppSettings::Instance().SetLanguage(LanguageIndexFromCode(code)));
    }

    void Register()
    {
        toolTips.RegisterTools([this](int id) {
            const auto found = controls.find(id);
            return found == controls.end() ? nullptr : found->second;
        });
    }

    // Delivers the tooltip request the pointer resting at `at` in `widget` makes; returns the
    // tooltip text it shows (empty when the request found no tool).
    static QString HoverText(QWidget* widget, QPoint at)
    {
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &help);
        return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    QWidget window;
    std::map<int, QWidget*> controls;
    CQocToolTipCtrl toolTips;
};

TEST_F(ToolTips, EveryLanguageChangeLeavesEachOfTheTwentyFiveToolsOnceInTheNewLanguage)
{
    Register();
    for (const char* code : {"GER", "JPN", "GER"}) {
        SetLanguage(code);
        Register();
    }
    ASSERT_EQ(toolTips.Tools().size(), 25u);
    std::map<int, int> seen;
    for (const CQocToolTipCtrl::Tool& tool : toolTips.Tools()) {
        SCOPED_TRACE(tool.id);
        ++seen[tool.id];
        ASSERT_EQ(kExpectedTools.count(tool.id), 1u);
        EXPECT_EQ(tool.text.toStdString(), LoadAppString(kExpectedTools.at(tool.id)));
    }
    for (const auto& [id, count] : seen)
        EXPECT_EQ(count, 1) << id;
    EXPECT_EQ(seen.size(), 25u);
    EXPECT_EQ(toolTips.Descriptions().size(), 25u);

    // What the user sees after the changes: the German label, each tooltip once.
    EXPECT_TRUE(HoverText(controls[1014], {5, 5}).contains(QStringLiteral("<b>Einstellungen</b>")));
    EXPECT_TRUE(HoverText(controls[1001], {5, 5}).contains(QStringLiteral("<b>Dateien öffnen</b>")));
}

TEST_F(ToolTips, ATooltipShowsTheBoldLabelBesideTheCheckMarkWithoutADescription)
{
    SetLanguage("JPN");
    Register();
    const QString text = HoverText(controls[1014], {10, 10});
    EXPECT_TRUE(text.contains(QStringLiteral("<b>設定</b>"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("<br")));
    EXPECT_EQ(toolTips.CurrentControlId(), 1014);

    // The shown tooltip draws the check mark: its green appears in the tooltip's picture.
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("qtooltip_label") && w->isVisible())
            tip = w;
    ASSERT_NE(tip, nullptr);
    const QImage shown = tip->grab().toImage();
    int green = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            green += c.green() > 150 && c.red() < 120 && c.blue() < 160;
        }
    EXPECT_GT(green, 30);
    EXPECT_GE(shown.height(), 32);
}

TEST_F(ToolTips, TheSpeedReadoutsToolIsFoundByPositionInTheWindow)
{
    Register();
    const QString inside = HoverText(&window, kReadoutRect.center());
    EXPECT_TRUE(inside.contains(QStringLiteral("<b>Change Speed Unit KPH/MPH.</b>")))
        << inside.toStdString();
    EXPECT_EQ(toolTips.CurrentControlId(), kSpeedReadoutControlId);
    EXPECT_TRUE(HoverText(&window, {400, 400}).isEmpty());
}

TEST_F(ToolTips, RemovedToolsShowNothing)
{
    Register();
    toolTips.DelTool(controls[1016], 1016);
    EXPECT_EQ(toolTips.Tools().size(), 24u);
    EXPECT_TRUE(HoverText(controls[1016], {5, 5}).isEmpty());
    EXPECT_FALSE(HoverText(controls[1015], {5, 5}).isEmpty());
    toolTips.RemoveAllTools();
    EXPECT_TRUE(toolTips.Tools().empty());
    EXPECT_TRUE(HoverText(controls[1015], {5, 5}).isEmpty());
    EXPECT_TRUE(HoverText(&window, kReadoutRect.center()).isEmpty());
}

TEST_F(ToolTips, LabelsAreNeverReadAsMarkup)
{
    toolTips.AddTool(controls[1015], QStringLiteral("<i>a & b</i>"), {}, 1015);
    const QString text = HoverText(controls[1015], {5, 5});
    EXPECT_TRUE(text.contains(QStringLiteral("&lt;i&gt;a &amp; b&lt;/i&gt;"))) << text.toStdString();
}

} // namespace
