#include "app/AboutDialog.h"
#include "app/QorDlg.h"
#include "app/WindowTestEnvironment.h"
#include "playback/MessageNumbers.h"
#include "playback/PlaybackControl.h"
#include "settings/AppSettings.h"
#include "settings/AppText.h"
#include "support/ModalAnswerer.h"
#include "ui/QocToolTipCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/PrivateMessageEvent.h"
#include "widgets/SkinPalette.h"
#include "widgets/SpeedLabelStatic.h"
#include "window/ToolTipTools.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <iterator>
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

// The speed read-out gives way to the size buttons in a narrow window and stands at its own place
// in a wide one; its tooltip (a rectangle of the window, as the read-out ignores the mouse)
// follows it through every resize.
TEST(MainWindow, SpeedReadoutTooltipFollowsTheReadout)
{
    WindowTestEnvironment environment;
    CModalAnswerer answerer;
    CQorDlg window;
    window.show();
    const QWidget* speed = window.Controls().speed;
    const auto toolRect = [&] {
        for (const CQocToolTipCtrl::Tool& tool : window.ToolTips().Tools()) {
            if (tool.id == kSpeedReadoutControlId)
                return tool.rect;
        }
        return QRect();
    };
    const struct {
        QSize size;
        QRect readout;
    } cases[] = {
        {{800, 560}, {503, 2, 90, 32}},
        {{1280, 720}, {594, 2, 90, 32}},
        {{850, 600}, {553, 2, 90, 32}},
        {{800, 560}, {503, 2, 90, 32}},
    };
    for (const auto& c : cases) {
        window.resize(c.size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == c.size; }, 10000));
        EXPECT_EQ(speed->geometry(), c.readout) << c.size.width();
        EXPECT_EQ(toolRect(), c.readout) << c.size.width();
    }
    EXPECT_TRUE(answerer.Unexpected().empty());
    EXPECT_TRUE(window.close());
}

// The about box is a dialog of its own in the dark palette: its texts come from the string
// tables of the interface language and carry no line breaks of their own, and the keys stand in
// a table of key and action.
TEST(MainWindow, AboutBoxShowsItsTextsAndAKeyTableInTheDarkPalette)
{
    WindowTestEnvironment environment;
    CModalAnswerer answerer;
    CQorDlg window;
    window.show();
    QStringList texts;
    QStringList keys;
    QStringList actions;
    QStringList headers;
    QColor background;
    answerer.ExpectDialog([&](QDialog& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        background = dialog.palette().color(QPalette::Window);
        if (auto* table = dialog.findChild<QTableWidget*>(QLatin1String(AboutControl::Keys))) {
            for (int column = 0; column < table->columnCount(); ++column)
                headers << table->horizontalHeaderItem(column)->text();
            for (int row = 0; row < table->rowCount(); ++row) {
                keys << table->item(row, 0)->text();
                actions << table->item(row, 1)->text();
            }
        }
        dialog.accept();
    });
    QTest::mouseClick(window.Controls().about, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.Pending() == 0; }, 10000));
    ASSERT_EQ(answerer.SeenModals().size(), 1u);
    EXPECT_NE(answerer.SeenModals()[0].className, "QMessageBox") << "a dialog, not a message box";
    EXPECT_EQ(answerer.SeenModals()[0].caption.toStdString(), LoadAppString(226));
    EXPECT_EQ(background, SkinPalette().color(QPalette::Window));
    for (const int id : {213, 214, 215, 216, 225})
        EXPECT_TRUE(texts.contains(QString::fromStdString(LoadAppString(id)))) << id;
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(QLatin1Char('\n'))) << text.toStdString();
    EXPECT_EQ(headers, (QStringList{QString::fromStdString(LoadAppString(227)),
                                    QString::fromStdString(LoadAppString(228))}));
    const int actionIds[] = {217, 218, 294, 310, 219, 370, 371, 220, 221, 359, 360, 222, 223, 224};
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(actionIds)));
    for (qsizetype row = 0; row < actions.size(); ++row)
        EXPECT_EQ(actions[row].toStdString(), LoadAppString(actionIds[row])) << row;
    EXPECT_EQ(keys.first(), "Space");
    EXPECT_TRUE(keys.contains("Shift+Left, Shift+Right"));
    EXPECT_TRUE(keys.contains("Ctrl+O"));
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
