// What a screen reader and the keyboard reach of the whole window, on the X server with real
// libVLC and a copy of the demo card: every button and slider named in the interface language,
// Tab through every control with a visible mark, Enter pressing the focused button, and the
// window's keys keeping their meaning on a focused control.
#include "app/ShownCardWindow.h"
#include "playback/MessageNumbers.h"
#include "playback/PlaybackControl.h"
#include "settings/AppSettings.h"
#include "settings/AppText.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/MySliderControl.h"
#include "widgets/PrivateMessageEvent.h"
#include "widgets/RecordingBar.h"
#include "widgets/RecordingFiguresPanel.h"
#include "widgets/VideoSlider.h"

#include <QAccessible>
#include <QApplication>

namespace {

// Every push button and slider of the accessible tree below root.
void CollectControls(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& found)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child)
            continue;
        if (child->role() == QAccessible::PushButton || child->role() == QAccessible::Slider)
            found.push_back(child);
        CollectControls(child, found);
    }
}

class ControlAccess : public testing::Test {
protected:
    void SetUp() override
    {
        shown_.OpenCard();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    CQorDlg& window() { return *shown_.window; }
    const MainWindowControls& c() const { return shown_.Controls(); }

    // A key as the keyboard gives it: to the widget with the focus.
    void Press(int key)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key));
    }

    ShownCardWindow shown_;
};

} // namespace

TEST_F(ControlAccess, EveryButtonAndSliderHasANameInTheInterfaceLanguage)
{
    std::vector<QAccessibleInterface*> controls;
    CollectControls(QAccessible::queryAccessibleInterface(&window()), controls);
    int buttons = 0;
    int sliders = 0;
    for (QAccessibleInterface* control : controls) {
        (control->role() == QAccessible::PushButton ? buttons : sliders) += 1;
        EXPECT_FALSE(control->text(QAccessible::Name).isEmpty())
            << control->object()->objectName().toStdString();
    }
    EXPECT_EQ(buttons, 25);
    EXPECT_EQ(sliders, 2);

    // The names are the tooltips' labels and follow a change of language.
    const auto name = [](QWidget* control) {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).toStdString();
    };
    EXPECT_EQ(name(c().play), "Play/Pause video");
    EXPECT_EQ(name(c().volume), "Volume");
    EXPECT_EQ(name(c().slider), "Play position");
    EXPECT_EQ(name(c().recordingBar), "Recording timeline");
    EXPECT_EQ(name(c().figures), "Recording figures");
    const auto description = [](QWidget* control) {
        return QAccessible::queryAccessibleInterface(control)
            ->text(QAccessible::Description)
            .toStdString();
    };
    EXPECT_EQ(description(c().recordingBar),
              "The whole recording, clip by clip: click or drag to play from that moment");
    EXPECT_EQ(name(c().nextEvent), "Next event (N)");
    ASSERT_TRUE(CAppSettings::Instance().SetLanguage(7));
    PostPrivateMessage(&window(), UM_LANGUAGE_CHANGED, 7);
    QCoreApplication::processEvents();
    EXPECT_EQ(name(c().play), LoadAppString(134));
    EXPECT_EQ(name(c().slider), "Wiedergabeposition");
    EXPECT_EQ(name(c().fileList), "Dateien");
    EXPECT_EQ(name(c().recordingBar), "Zeitleiste der Aufnahme");
    EXPECT_EQ(description(c().recordingBar),
              "Die ganze Aufnahme, Clip für Clip: Klicken oder Ziehen spielt ab diesem Moment");
}

// Tab walks every shown button, both sliders and both lists; a click takes no focus.
TEST_F(ControlAccess, TabReachesEveryControlWithAVisibleMark)
{
    const std::vector<QWidget*> expected = {
        c().open,    c().snapshot, c().saveAs,    c().del,      c().config,   c().slower,
        c().stop,    c().play,     c().faster,    c().sound,    c().volume,
        c().previousEvent, c().nextEvent, c().slider,
        c().loop,    c().kml,      c().map,       c().gsensor,  c().unlock,   c().groupList,
        c().fileList, c().small,   c().medium,    c().large,    c().about,    c().minimise,
        c().maximise, c().close,
    };
    c().open->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> reached = {QApplication::focusWidget()};
    for (size_t i = 1; i < expected.size(); ++i) {
        Press(Qt::Key_Tab);
        reached.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(reached, expected);

    // The mark: a light outline on the focused control only.
    for (QWidget* control : {static_cast<QWidget*>(c().play), static_cast<QWidget*>(c().volume)}) {
        control->setFocus(Qt::TabFocusReason);
        const QImage focused = control->grab().toImage();
        EXPECT_EQ(focused.pixelColor(0, control->height() / 2), QColor(225, 225, 225))
            << control->objectName().toStdString();
        c().open->setFocus(Qt::TabFocusReason);
        EXPECT_NE(control->grab().toImage().pixelColor(0, control->height() / 2),
                  QColor(225, 225, 225));
    }

    // A focused list: the window draws the outline just outside its frame.
    c().groupList->setFocus(Qt::TabFocusReason);
    const QRect list = c().groupList->geometry();
    const QPoint outside(list.left() - 1, list.center().y());
    EXPECT_EQ(window().grab().toImage().pixelColor(outside), QColor(225, 225, 225));
    c().open->setFocus(Qt::TabFocusReason);
    EXPECT_NE(window().grab().toImage().pixelColor(outside), QColor(225, 225, 225));

    // A click leaves the focus with the window, whose keys it then gets.
    QTest::mouseClick(c().loop, Qt::LeftButton, {}, QPoint(16, 16));
    QTest::mouseClick(c().loop, Qt::LeftButton, {}, QPoint(16, 16));
    EXPECT_EQ(QApplication::focusWidget(), &window());
    EXPECT_TRUE(window().Playback().AutoPlayNext());
}

// Enter presses the focused button; the window's keys keep their meaning on a focused button or
// slider.
TEST_F(ControlAccess, EnterPressesTheFocusedButtonAndWindowKeysKeepTheirMeaning)
{
    c().loop->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(window().Playback().AutoPlayNext());
    ASSERT_TRUE(c().loop->AltShown() == false);
    Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window().Playback().AutoPlayNext(); },
                                kWindowTimeoutMs));
    EXPECT_TRUE(c().loop->AltShown());
    Press(Qt::Key_Enter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().Playback().AutoPlayNext(); },
                                kWindowTimeoutMs));

    // Space on the focused stop button plays and pauses; it does not stop.
    c().stop->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().FrontPlayer().IsPaused(); },
                                kWindowTimeoutMs));
    EXPECT_EQ(window().Library().CurrentClip(), 0);

    // On the focused volume slider Right seeks, +, M and F act as on the window.
    c().volume->setFocus(Qt::TabFocusReason);
    const int volume = c().volume->value();
    const std::int64_t before = window().FrontPlayer().GetTime();
    Press(Qt::Key_Right);
    EXPECT_EQ(window().Playback().SeekTargetMs(), before + 5000);
    EXPECT_EQ(c().volume->value(), volume);
    Press(Qt::Key_Plus);
    EXPECT_EQ(window().Playback().RateIndex(), 8);
    Press(Qt::Key_M);
    EXPECT_TRUE(c().sound->AltShown());
    EXPECT_EQ(QApplication::focusWidget(), c().volume);

    // On a focused list Right seeks as well (paused, so the time stands still).
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().Playback().SeekTargetMs() == 0; },
                                kWindowTimeoutMs));
    c().fileList->setFocus(Qt::TabFocusReason);
    const std::int64_t paused = window().FrontPlayer().GetTime();
    Press(Qt::Key_Right);
    EXPECT_EQ(window().Playback().SeekTargetMs(), paused + 5000);
    EXPECT_EQ(QApplication::focusWidget(), c().fileList);
}
