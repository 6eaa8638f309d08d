// The keyboard and drag-and-drop on the whole window, on the X server with real libVLC and a
// copy of the demo card: each key drives its command, a focused list keeps its own keys, and a
// dropped folder or clip opens.
#include "app/ShownCardWindow.h"
#include "playback/TestClips.h"
#include "playback/PlaybackControl.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/FakeX11Input.h"
#include "widgets/GdipButton.h"
#include "widgets/VideoStatic.h"

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class KeysAndDrop : public testing::Test {
protected:
    void SetUp() override
    {
        card_ = shown_.OpenCard();
        FocusWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Playback().OpenPending(); }, kWindowTimeoutMs));
    }

    CQorDlg& window() { return *shown_.window; }

    // The keyboard focus on the window itself (not on a list, which keeps some keys). Without a
    // window manager nobody hands the focus back after a dialog: the test does.
    void FocusWindow()
    {
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        window().setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &window(); },
                                    kWindowTimeoutMs));
    }
    CPlaybackControl& Playback() { return window().Playback(); }
    IVideoPlayer& Front() { return window().FrontPlayer(); }

    // A key as the keyboard gives it: to the widget with the focus.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    // Waits for a list start to have played clip `clip`.
    bool WaitForClip(int clip)
    {
        return QTest::qWaitFor(
            [&] {
                return window().Library().CurrentClip() == clip && Front().IsPlaying() &&
                       !Playback().OpenPending();
            },
            kWindowTimeoutMs);
    }

    ShownCardWindow shown_;
    fs::path card_;
};

TEST_F(KeysAndDrop, SpaceArrowsSpeedAndMute)
{
    // Paused once the player's own Paused message has arrived (it drops any pending seek): the
    // play button then shows the play picture again.
    CGdipButton* play = shown_.Controls().play;
    ASSERT_TRUE(play->AltShown());
    Press(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Front().IsPaused() && !play->AltShown(); },
                                kWindowTimeoutMs));

    // Paused early in a 16 s clip: Right asks for 5 s later; Left four times runs into the
    // start and stops at 1 ms (0 would mean no seek). Keys without events between them chain
    // on the pending target.
    const std::int64_t before = Front().GetTime();
    ASSERT_LT(before, 10000);
    Press(Qt::Key_Right);
    EXPECT_EQ(Playback().SeekTargetMs(), before + 5000)
        << "length " << Front().GetLength() << ", focus "
        << QApplication::focusWidget()->metaObject()->className();
    for (int i = 0; i < 4; ++i)
        Press(Qt::Key_Left);
    EXPECT_EQ(Playback().SeekTargetMs(), 1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Playback().SeekTargetMs() == 0 && Front().GetTime() < 1000; },
        kWindowTimeoutMs)) << Front().GetTime();

    Press(Qt::Key_Space);
    EXPECT_TRUE(shown_.WaitUntilBothPlay());

    ASSERT_EQ(Playback().RateIndex(), 7);
    Press(Qt::Key_Plus);
    EXPECT_EQ(Playback().RateIndex(), 8);
    Press(Qt::Key_Minus);
    Press(Qt::Key_Minus);
    EXPECT_EQ(Playback().RateIndex(), 6);

    CGdipButton* sound = shown_.Controls().sound;
    ASSERT_FALSE(sound->AltShown());
    Press(Qt::Key_M);
    EXPECT_TRUE(sound->AltShown());
    Press(Qt::Key_M);
    EXPECT_FALSE(sound->AltShown());
}

TEST_F(KeysAndDrop, FullViewKeysTakeTheLastChosenVideo)
{
    // Nothing chosen yet: the front video.
    for (int key : {Qt::Key_F, Qt::Key_F11}) {
        Press(key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window().InFullView(); }, kWindowTimeoutMs));
        EXPECT_EQ(window().FullViewVideo(), VideoSurface::Front);
        Press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window().InFullView(); }, kWindowTimeoutMs));
        EXPECT_TRUE(window().isVisible()) << "Escape closed the window";
    }
    // Escape outside the full view does nothing, and never closes the window.
    Press(Qt::Key_Escape);
    EXPECT_FALSE(window().InFullView());
    EXPECT_TRUE(window().isVisible());

    // The rear video chosen by a double-click: F takes it again.
    CFakeX11Input input;
    ASSERT_TRUE(input.Ready());
    CVideoStatic* rear = shown_.Controls().rearVideo;
    const QPoint at = rear->mapToGlobal(rear->rect().center());
    input.DoubleClick(at.x(), at.y());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().InFullView(); }, kWindowTimeoutMs));
    EXPECT_EQ(window().FullViewVideo(), VideoSurface::Rear);
    Press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window().InFullView(); }, kWindowTimeoutMs));
    FocusWindow();
    Press(Qt::Key_F);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().InFullView(); }, kWindowTimeoutMs));
    EXPECT_EQ(window().FullViewVideo(), VideoSurface::Rear);
    Press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window().InFullView(); }, kWindowTimeoutMs));
}

TEST_F(KeysAndDrop, ControlOOpensTheMediaDialogAndControlQCloses)
{
    shown_.answerer.ExpectDialog([](QDialog& dialog) { dialog.reject(); });
    Press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown_.answerer.Pending() == 0; }, kWindowTimeoutMs));
    ASSERT_EQ(shown_.answerer.SeenModals().size(), 1u);
    EXPECT_EQ(shown_.answerer.SeenModals()[0].className, "CMediaOpenDialog");
    EXPECT_TRUE(shown_.answerer.Unexpected().empty());
    // The open command stops playback before its dialog; cancelled, it stays stopped.
    EXPECT_FALSE(Front().IsPlaying());
    EXPECT_TRUE(window().isVisible());

    // A plain O opens nothing (it marks the export's out point).
    FocusWindow();
    Press(Qt::Key_O);
    QTest::qWait(200);
    EXPECT_TRUE(shown_.answerer.SeenModals().size() == 1u);

    FocusWindow();
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window().isVisible(); }, kWindowTimeoutMs));
}

TEST_F(KeysAndDrop, FocusedListsKeepTheirKeysAndEnterPlaysTheRow)
{
    const MainWindowControls& c = shown_.Controls();
    // The clip list: arrows move between rows, Enter plays the row.
    c.fileList->setFocus();
    c.fileList->setCurrentCell(0, 0);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(c.fileList->currentRow(), 2);
    EXPECT_EQ(Playback().SeekTargetMs(), 0) << "an arrow on the list seeked";
    Press(Qt::Key_Return);
    EXPECT_TRUE(WaitForClip(2));

    // The group list: Space ticks the group (playback goes on), Enter plays the group's first
    // clip.
    c.groupList->setFocus();
    c.groupList->setCurrentCell(0, 0);
    ASSERT_FALSE(c.groupList->IsRowChecked(0));
    Press(Qt::Key_Space);
    EXPECT_TRUE(c.groupList->IsRowChecked(0));
    EXPECT_FALSE(Front().IsPaused());
    Press(Qt::Key_Down);
    EXPECT_EQ(c.groupList->currentRow(), 1);
    Press(Qt::Key_Enter);
    EXPECT_TRUE(WaitForClip(6));
    EXPECT_TRUE(c.groupList->IsRowChecked(0));
}

// A drop as the window system delivers it: enter, then drop, with the path as a file URL.
bool Drop(QWidget& target, const fs::path& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path.string()))});
    const QPoint at(400, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

TEST_F(KeysAndDrop, DroppedFolderAndClipOpen)
{
    const fs::path other = shown_.environment.Root() / "other card";
    CopyDemoCard(other);
    fs::remove(other / "DCIM/AVI/FILE0007.AVI");
    fs::permissions(other / "DCIM/AVI/FILE0008.AVI", fs::perms::owner_write, fs::perm_options::add);
    fs::remove(other / "DCIM/AVI/FILE0008.AVI");

    ASSERT_TRUE(Drop(window(), other));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().Library().Clips().size() == 12; },
                                kWindowTimeoutMs));
    EXPECT_EQ(Playback().OpenedSourceKind(), SourceKind::Folder);
    EXPECT_EQ(window().Library().Clips()[0].rootFolder.rfind((other / "").string(), 0), 0u)
        << window().Library().Clips()[0].rootFolder;
    // The open guard holds until the new clip plays: a drop before it is refused, as OPEN is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Playback().OpenPending(); }, kWindowTimeoutMs));

    ASSERT_TRUE(Drop(window(), card_ / "DCIM/AVI/FILE0007.AVI"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto& clips = window().Library().Clips();
            return clips.size() == 1 && clips[0].name == "FILE0007.AVI";
        },
        kWindowTimeoutMs)) << window().Library().Clips().size() << " " << (window().Library().Empty() ? std::string() : window().Library().Clips()[0].name);
    EXPECT_EQ(Playback().OpenedSourceKind(), SourceKind::File);

    // A path that does not exist is refused at the door.
    EXPECT_FALSE(Drop(window(), card_ / "missing"));
}

// A dropped video that is no camera clip plays alone, without telemetry; a file nothing can play
// is refused with a message that names it.
TEST_F(KeysAndDrop, DroppedVideoWithoutTelemetryPlaysAndOtherFilesAreRefused)
{
    const fs::path video = shown_.environment.Root() / "holiday.avi";
    fs::copy_file(GetTestClips().avi.path, video);
    ASSERT_TRUE(Drop(window(), video));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto& clips = window().Library().Clips();
            return clips.size() == 1 && clips[0].name == "holiday.avi" && Front().IsPlaying();
        },
        kWindowTimeoutMs));
    EXPECT_EQ(window().Library().Clips()[0].info.width, 320);
    EXPECT_FALSE(window().Library().Clips()[0].info.HasGps());
    EXPECT_TRUE(window().Library().GpsBlock().empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Front().GetTime() > 500; }, kWindowTimeoutMs));

    const fs::path notes = shown_.environment.Root() / "notes.avi";
    std::ofstream(notes) << "no video";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Playback().OpenPending(); }, kWindowTimeoutMs));
    shown_.answerer.ExpectBox(QMessageBox::Ok);
    ASSERT_TRUE(Drop(window(), notes));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown_.answerer.Pending() == 0; }, kWindowTimeoutMs));
    ASSERT_FALSE(shown_.answerer.SeenModals().empty());
    EXPECT_TRUE(shown_.answerer.SeenModals().back().text.contains(QString::fromStdString(notes.string())));
    EXPECT_TRUE(window().Library().Empty());
    EXPECT_TRUE(shown_.answerer.Unexpected().empty());
}

} // namespace
