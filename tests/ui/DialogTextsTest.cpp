/*
 * Opens the media and config dialogs once per language and checks that button, label and group box
 * texts are no wider than the widgets holding them. The language is set before the dialogs are
 * built, and each is measured before it is shown. Screenshots are an optional extra taken after
 * the measuring.
 */
#include "ui/MediaOpenDialog.h"
#include "ui/QocConfigDlg.h"

#include "strings/LanguageTable.h"
#include "support/SettingsFolder.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <cstdlib>

namespace {

// Room a button needs around its text.
int NeededWidth(const QAbstractButton& button)
{
    // A radio button also needs room for its indicator, which the size hint includes and the text
    // width alone does not.
    if (qobject_cast<const QRadioButton*>(&button))
        return button.sizeHint().width();
    const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    return button.fontMetrics().horizontalAdvance(button.text()) + margin;
}

void ExpectTextsFit(QWidget& dialog)
{
    for (const auto* button : dialog.findChildren<QAbstractButton*>())
        EXPECT_LE(NeededWidth(*button), button->width()) << button->text().toStdString();
    for (const auto* label : dialog.findChildren<QLabel*>())
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
    // With a title 84 pixels wide the group box has to be at least 100 pixels wide.
    for (const auto* group : dialog.findChildren<QGroupBox*>())
        EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()) + 16, group->width())
            << group->title().toStdString();
}

// With VELMOR_SCREENSHOTS set to a folder, the dialog as the screen would show it goes there.
void SaveScreenshot(QWidget& dialog, const QString& name)
{
    const char* folder = std::getenv("VELMOR_SCREENSHOTS");
    if (!folder)
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name + ".png")));
    dialog.hide();
}

} // namespace

class DialogTexts : public SettingsFolder {};

TEST_F(DialogTexts, FitTheirControlsInEveryLanguage)
{
    const DriveList drives{{{"/media/u/NO NAME    [NO NAME]", "/media/u/NO NAME"}}, 0};
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(LanguageCode(language));
        // A failed switch ends the test here, since the dialogs would otherwise be measured with
        // the wrong texts.
        ASSERT_TRUE(CAppSettings::Instance().SetLanguage(language));
        const QString code = QString::fromStdString(LanguageCode(language));

        CMediaOpenDialog media(drives, nullptr);
        ExpectTextsFit(media);
        SaveScreenshot(media, "media-" + code);

        CQocConfigDlg config;
        ExpectTextsFit(config);
        SaveScreenshot(config, "config-" + code);
    }
}
