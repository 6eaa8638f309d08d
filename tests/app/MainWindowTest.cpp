#include "app/QorDlg.h"
#include "app/WindowTestEnvironment.h"
#include "playback/PlaybackControl.h"
#include "support/ModalAnswerer.h"
#include "playback/MessageNumbers.h"
#include "settings/AppSettings.h"
#include "widgets/GdipButton.h"
#include "widgets/PrivateMessageEvent.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <fstream>

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

// Offscreen the viewer has no video (libVLC needs X11) and shows no warning for it; the window
// still lays itself out and paints its skin.
TEST(MainWindow, IsFramelessAndNearBlackWithoutVideoOffscreen)
{
    WindowTestEnvironment environment;
    CModalAnswerer answerer;
    CQorDlg window;
    window.show();
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.windowTitle(), "Velmor PC Viewer");
    EXPECT_FALSE(window.FrontPlayer().IsLoaded());
    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixelColor(258, 540), CQorDlg::BackgroundColour());
    EXPECT_EQ(CQorDlg::BackgroundColour(), QColor(5, 5, 5));
    EXPECT_TRUE(answerer.Unexpected().empty());
    EXPECT_TRUE(window.close());
}

namespace {

// The loop button's face as drawn: blue (the "on" picture) or the dark standard one, told by a
// pixel of its rounded square left of the arrows.
bool DrawsBlue(CGdipButton& button)
{
    const QColor face = button.grab().toImage().pixelColor(4, 16);
    return face.blue() > face.red() + 80;
}

} // namespace

// Playing the next file at a clip's end is on from the start; the loop button shows its blue
// picture exactly while it is on, through a click off and a click on again.
TEST(MainWindow, LoopButtonIsBlueExactlyWhileAutoPlayNextIsOn)
{
    WindowTestEnvironment environment;
    CModalAnswerer answerer;
    CQorDlg window;
    window.show();
    CGdipButton& loop = *window.Controls().loop;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !loop.Rendering(ButtonRendering::AltNormal).isNull() && loop.CurrentRendering();
    }, 10000));
    for (const bool on : {true, false, true}) {
        EXPECT_EQ(window.Playback().AutoPlayNext(), on);
        EXPECT_EQ(DrawsBlue(loop), on) << "auto play next " << (on ? "on" : "off");
        QTest::mouseClick(&loop, Qt::LeftButton, {}, QPoint(16, 16));
    }
    EXPECT_TRUE(answerer.Unexpected().empty());
    EXPECT_TRUE(window.close());
}

namespace {

// Qt's own texts of a file dialog: "Look in:", "Files of type:" and its Cancel button.
QStringList FileDialogTexts(QWidget& parent)
{
    QFileDialog dialog(&parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* box = dialog.findChild<QDialogButtonBox*>();
    return {dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(),
            dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"))->text(),
            box ? box->button(QDialogButtonBox::Cancel)->text() : QString()};
}

} // namespace

// A German viewer has German file dialogs from its start; a change of language in the settings
// changes them too.
TEST(MainWindow, QtsOwnDialogsSpeakTheInterfaceLanguage)
{
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(translations + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "Qt's German translation is not installed";
    WindowTestEnvironment environment;
    std::ofstream("Qor.ini") << "[UI]\nLANGID=GER\n";
    CModalAnswerer answerer;
    CQorDlg window;
    window.show();
    EXPECT_EQ(FileDialogTexts(window),
              QStringList({"Suchen in:", "Dateien des Typs:", "Abbrechen"}));

    ASSERT_TRUE(CAppSettings::Instance().SetLanguage(0));
    PostPrivateMessage(&window, UM_LANGUAGE_CHANGED, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(FileDialogTexts(window), QStringList({"Look in:", "Files of type:", "Cancel"}));
    EXPECT_TRUE(answerer.Unexpected().empty());
    EXPECT_TRUE(window.close());
}
