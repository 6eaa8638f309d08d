/*
 * Drives the viewer's window with clicks as a user would and reads back what libVLC, the map page
 * and the screen then show. Start makes the window, OpenCardFromDialog loads the card through the
 * dialogs, and the reading helpers query the result. Waiting goes through WaitFor, which runs the
 * Qt event loop so that callbacks and background results can arrive. The window is null before
 * Start and after CloseWindow, and the helpers that go through it do not check for that.
 */
#include "e2e/ViewerJourney.h"

#include "e2e/FailureGrabs.h"
#include "map/HtmlMapDlg.h"
#include "playback/VlcPlayer.h"
#include "playback/VlcTestSupport.h"
#include "settings/AppSettings.h"
#include "support/DemoCard.h"
#include "ui/MediaOpenDialog.h"
#include "widgets/GdipButton.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace fs = std::filesystem;

bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so a zero time-out still checks it once and
    // success during the last pass counts.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents returns at once when nothing is pending; the sleep keeps the loop from
        // spinning.
        QTest::qSleep(10);
    }
    return true;
}

CModalAnswerer::Handler ChooseFolder(const fs::path& folder)
{
    return [folder](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files) {
            dialog.reject();
            return;
        }
        files->setDirectory(QString::fromStdString(folder.string()));
        files->selectFile(QString());
        dialog.accept(); // the dialog's own accept, through the public base
    };
}

ViewerJourney::ViewerJourney()
    : artefacts_(__FILE__, __LINE__, "screen grabs of failures in " + ArtefactFolder().string())
{
    KeepGrabsOfFailures();
}

void ViewerJourney::SetUp()
{
    card_ = environment.Root() / "card";
    // A fatal failure here skips the test body but still runs TearDown, which therefore has to
    // cope with a null window.
    ASSERT_NO_THROW(CopyDemoCard(card_));
}

void ViewerJourney::TearDown()
{
    // Closed before the checks below, so a box that closing brings up is counted too.
    if (window_) {
        window_->close();
        window_.reset();
    }
    for (const auto& box : answerer.Unexpected())
        ADD_FAILURE() << "a box nobody expected: " << box.className.toStdString() << " \""
                      << box.caption.toStdString() << "\": " << box.text.toStdString();
    EXPECT_EQ(answerer.Pending(), 0u) << "an expected box never came";
}

CQorDlg& ViewerJourney::Start()
{
    // The old window is destroyed before the settings instance is reset, and the new one is made
    // only afterwards, so it cannot start from the former instance's values.
    window_.reset();
    CAppSettings::ResetInstance();
    window_ = std::make_unique<CQorDlg>();
    window_->show();
    // EXPECT, because gtest's fatal assertions need a void function; after a time-out the caller
    // still gets the window and goes on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    EXPECT_TRUE(WaitFor([&] { return window_->VideoPanesReady(); }));
    EXPECT_TRUE(
        WaitFor([&] { return window_->MapView() && window_->MapView()->IsPageLoaded(); }));
    return *window_;
}

void ViewerJourney::CloseWindow()
{
    QPointer<CQorDlg> alive(window_.get());
    Click(Controls().close);
    EXPECT_TRUE(WaitFor([&] { return !alive || !alive->isVisible(); }));
    window_.reset();
}

// A failed assertion here ends only this call; the caller carries on unless it checks
// HasFatalFailure.
void ViewerJourney::Click(CGdipButton* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void ViewerJourney::OpenCardFromDialog(bool expectPlayback)
{
    ChooseCardInOpenDialog();
    // Without this check a failed dialog would be followed by the full wait for clips that cannot
    // come.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(WaitFor([&] { return Window().Library().Clips().size() == 14; }))
        << Window().Library().Clips().size() << " clips listed";
    if (!expectPlayback)
        return;
    // A play time above zero shows that playback has moved on, which the playing state alone does
    // not.
    ASSERT_TRUE(WaitFor([&] {
        return FrontMedia() == CardFile(CardFile::Front1) &&
               RearMedia() == CardFile(CardFile::Rear1) && Window().FrontPlayer().IsPlaying() &&
               Window().FrontPlayer().GetTime() > 0;
    })) << "front " << FrontMedia() << ", rear " << RearMedia();
}

void ViewerJourney::ChooseCardInOpenDialog()
{
    // The folder source, its folder chosen with the browse button's folder dialog, then OK.
    answerer.ExpectDialog([](QDialog& dialog) {
        auto* radio = dialog.findChild<QRadioButton*>(MediaOpenControl::FolderRadio);
        auto* browse = dialog.findChild<QPushButton*>(MediaOpenControl::FolderBrowse);
        auto* ok = dialog.findChild<QPushButton*>(MediaOpenControl::Ok);
        if (!radio || !browse || !ok || qobject_cast<CMediaOpenDialog*>(&dialog) == nullptr) {
            dialog.reject();
            return;
        }
        // A radio button reacts only on its indicator and label, so the click goes near the left
        // edge; the centre of a wide one could miss.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
        QTest::mouseClick(browse, Qt::LeftButton);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    answerer.ExpectDialog(ChooseFolder(card_));
    Click(Controls().open);
    ASSERT_EQ(answerer.Pending(), 0u) << "the media dialog did not open";
    ASSERT_GE(answerer.SeenModals().size(), 2u);
    EXPECT_EQ(answerer.SeenModals().end()[-2].className, "CMediaOpenDialog");
    EXPECT_EQ(answerer.SeenModals().back().caption, "Select a folder");
}

namespace {

libvlc_media_player_t* MediaPlayerOf(IVideoPlayer& player)
{
    // The cast is unchecked and holds only while the window's players are CVlcPlayer objects.
    return static_cast<CVlcPlayer&>(player).MediaPlayer();
}

std::string MediaFile(IVideoPlayer& player)
{
    libvlc_media_player_t* mp = MediaPlayerOf(player);
    auto* getMedia = VLC_FUNCTION(libvlc_media_player_get_media);
    auto* getMrl = VLC_FUNCTION(libvlc_media_get_mrl);
    auto* release = VLC_FUNCTION(libvlc_media_release);
    auto* decode = VLC_FUNCTION(libvlc_free);
    if (!mp || !getMedia || !getMrl || !release || !decode)
        return {};
    // libVLC hands out its own reference to the media and an allocated string, so both are given
    // back below, the string with libvlc_free.
    libvlc_media_t* media = getMedia(mp);
    if (!media)
        return {};
    char* mrl = getMrl(media);
    QString text = mrl ? QString::fromUtf8(mrl) : QString();
    if (mrl)
        decode(mrl);
    release(media);
    const QUrl url(text);
    return url.isLocalFile() ? url.toLocalFile().toStdString() : text.toStdString();
}

float RateOf(IVideoPlayer& player)
{
    auto* getRate = VLC_FUNCTION(libvlc_media_player_get_rate);
    libvlc_media_player_t* mp = MediaPlayerOf(player);
    // -1 stands for no player or no such function, as a playing rate is positive.
    return mp && getRate ? getRate(mp) : -1.0f;
}

} // namespace

std::string ViewerJourney::FrontMedia() { return MediaFile(Window().FrontPlayer()); }
std::string ViewerJourney::RearMedia() { return MediaFile(Window().RearPlayer()); }
float ViewerJourney::FrontRate() { return RateOf(Window().FrontPlayer()); }
float ViewerJourney::RearRate() { return RateOf(Window().RearPlayer()); }

std::string ViewerJourney::Marquee(bool front)
{
    auto* get = VLC_FUNCTION(libvlc_video_get_marquee_string);
    auto* decode = VLC_FUNCTION(libvlc_free);
    libvlc_media_player_t* mp =
        MediaPlayerOf(front ? Window().FrontPlayer() : Window().RearPlayer());
    if (!get || !decode || !mp)
        return {};
    char* text = get(mp, libvlc_marquee_Text);
    std::string result = text ? text : "";
    if (text)
        decode(text);
    return result;
}

QVariantMap ViewerJourney::MapState()
{
    CHtmlMapDlg* map = Window().MapView();
    if (!map || !map->WebView())
        return {};
    QCoreApplication::sendPostedEvents();
    bool done = false;
    QVariant result;
    // Object.assign copies the second snapshot into the first, so where both have a key, the value
    // from recording wins.
    map->WebView()->page()->runJavaScript(QStringLiteral("velmorMap && Object.assign(velmorMap.snapshot(), recording.snapshot())"),
                                          [&](const QVariant& value) {
                                              result = value;
                                              done = true;
                                          });
    // The script's answer comes asynchronously through the event loop; on a time-out the result is
    // still invalid and gives an empty map.
    WaitFor([&] { return done; });
    return result.toMap();
}

QImage ViewerJourney::GrabScreenNow()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

QRect ViewerJourney::OnScreen(const QWidget* widget) const
{
    // These are device-independent pixels, so they index a screen grab directly only at a scale
    // factor of 1.
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}
