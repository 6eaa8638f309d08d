/*
 * Builds the settings dialog and carries values between its controls and the application settings.
 * The constructor fills the lists before it selects the stored values in them. The two apply
 * buttons store the map or language choice at once and post a message to the owner, so a later
 * Cancel does not undo them. The clock offset is stored only by accept, which then runs both apply
 * steps as well.
 */
#include "ui/QocConfigDlg.h"

#include "settings/AppSettings.h"
#include "settings/AppText.h"
#include "ui/DialogPlacement.h"
#include "strings/LanguageTable.h"
#include "widgets/Fonts.h"
#include "widgets/PrivateMessageEvent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <cstdlib>

namespace {

QString AppString(int id)
{
    return QString::fromStdString(LoadAppString(id));
}

template <typename Control>
Control* Make(QWidget* parent, const char* name)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The lists are editable, but NoInsert keeps typed text from becoming a new entry. Entry numbers
// therefore keep their meaning as language index and map option.
QComboBox* MakeList(QWidget* parent, const char* name)
{
    auto* list = Make<QComboBox>(parent, name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

// The entry whose text equals the edit text exactly, or -1: a typed-over combo box keeps its old
// index, so the index alone does not say what the user chose.
int SelectedEntry(const QComboBox& list)
{
    return list.findText(list.currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

CQocConfigDlg::CQocConfigDlg(QWidget* owner) : QDialog(owner), owner_(owner)
{
    BuildControls();
    // Languages are added in index order, so an entry's position is the language index that the
    // settings use.
    for (int i = 0; i < kLanguageCount; ++i)
        languageList_->addItem(QString::fromStdString(LanguageNativeName(i)));
    mapList_->addItem(AppString(105));
    mapList_->addItem(AppString(106));
    auto& settings = CAppSettings::Instance();
    languageList_->setCurrentIndex(settings.LanguageIndex());
    SetTexts();
    mapOption_ = settings.ReadMapOption();
    // A stored option beyond the list shows the first entry. mapOption_ keeps the stored number
    // until ApplyMap replaces it.
    mapList_->setCurrentIndex(mapOption_ < mapList_->count() ? mapOption_ : 0);
    routeBySpeed_->setChecked(settings.ReadInt(SettingsKey::Ui, SettingsKey::RouteBySpeed, 1) != 0);
    ShowClockOffset(settings.ReadClockOffset());
}

void CQocConfigDlg::BuildControls()
{
    using namespace ConfigControl;
    // The dialog units of the layout belong to a sans-serif face of Arial's widths.
    InstallFontSubstitutes();
    setFont(QFont(QStringLiteral("Arial"), 8));
    const PixelRect size = DluRectToPixels(0, 0, 357, 116);
    setFixedSize(size.Width(), size.Height());

    mapGroup_ = Make<QGroupBox>(this, MapGroup);
    languageGroup_ = Make<QGroupBox>(this, LanguageGroup);
    PlaceInDialogUnits(mapGroup_, 6, 3, 101, 83);
    PlaceInDialogUnits(languageGroup_, 117, 3, 101, 83);

    mapList_ = MakeList(this, MapList);
    languageList_ = MakeList(this, LanguageList);
    // All languages are visible at once, without scrolling.
    languageList_->setMaxVisibleItems(kLanguageCount);
    PlaceAtOwnHeight(mapList_, 22, 23, 74);
    PlaceAtOwnHeight(languageList_, 135, 23, 66);
    routeBySpeed_ = Make<QCheckBox>(this, RouteBySpeed);
    PlaceInDialogUnits(routeBySpeed_, 14, 39, 90, 12);

    BuildClockControls();

    mapApply_ = Make<QPushButton>(this, MapApply);
    languageApply_ = Make<QPushButton>(this, LanguageApply);
    ok_ = Make<QPushButton>(this, Ok);
    cancel_ = Make<QPushButton>(this, Cancel);
    PlaceInDialogUnits(mapApply_, 29, 55, 50, 14);
    PlaceInDialogUnits(languageApply_, 143, 55, 50, 14);
    PlaceInDialogUnits(ok_, 245, 95, 50, 14);
    PlaceInDialogUnits(cancel_, 300, 95, 50, 14);
    // Only OK may answer Enter. Without this, a focused apply or Cancel button would become the
    // default in its place.
    mapApply_->setAutoDefault(false);
    languageApply_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    ok_->setDefault(true);

    connect(mapApply_, &QPushButton::clicked, this, &CQocConfigDlg::ApplyMap);
    connect(languageApply_, &QPushButton::clicked, this, &CQocConfigDlg::ApplyLanguage);
    connect(ok_, &QPushButton::clicked, this, &CQocConfigDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &CQocConfigDlg::reject);
}

// The clock offset as a sign and hours and minutes: no value it can show is malformed.
void CQocConfigDlg::BuildClockControls()
{
    using namespace ConfigControl;
    clockGroup_ = Make<QGroupBox>(this, ClockGroup);
    PlaceInDialogUnits(clockGroup_, 228, 3, 123, 40);
    clockSign_ = Make<QComboBox>(this, ClockSign);
    clockSign_->addItems({QStringLiteral("+"), QStringLiteral("-")});
    clockHours_ = Make<QSpinBox>(this, ClockHours);
    // The limit is held in minutes, so the hour box ends at its whole hours.
    clockHours_->setRange(0, ClockOffset::kMaxMinutes / 60);
    clockMinutes_ = Make<QSpinBox>(this, ClockMinutes);
    clockMinutes_->setRange(0, 59);
    for (QSpinBox* box : {clockHours_, clockMinutes_})
        box->setAlignment(Qt::AlignRight);
    auto* colon = new QLabel(QStringLiteral(":"), this);
    colon->setAlignment(Qt::AlignCenter);
    PlaceAtOwnHeight(clockSign_, 236, 20, 26);
    PlaceAtOwnHeight(clockHours_, 266, 20, 34);
    PlaceInDialogUnits(colon, 300, 20, 8, 12);
    PlaceAtOwnHeight(clockMinutes_, 308, 20, 34);
}

// Splits the signed minutes into three controls: -90 becomes "-", 1 and 30. The sign has its own
// control because the hours cannot carry it when they are 0, as in -30, shown as "-", 0 and 30.
void CQocConfigDlg::ShowClockOffset(const ClockOffset& offset)
{
    const int minutes = offset.Minutes();
    clockSign_->setCurrentIndex(minutes < 0 ? 1 : 0);
    clockHours_->setValue(std::abs(minutes) / 60);
    clockMinutes_->setValue(std::abs(minutes) % 60);
}

// The inverse of ShowClockOffset: "-", 1 and 30 give 60 + 30 = 90 and then -90. With zero hours
// and minutes the sign makes no difference.
ClockOffset CQocConfigDlg::ChosenClockOffset() const
{
    const int minutes = clockHours_->value() * 60 + clockMinutes_->value();
    return ClockOffset(clockSign_->currentIndex() == 1 ? -minutes : minutes);
}

// The captions in the current language. The list entries keep the texts they were filled with.
void CQocConfigDlg::SetTexts()
{
    setWindowTitle(AppString(110));
    mapGroup_->setTitle(AppString(115));
    languageGroup_->setTitle(AppString(114));
    clockGroup_->setTitle(AppString(390));
    mapApply_->setText(AppString(109));
    routeBySpeed_->setText(AppString(270));
    languageApply_->setText(AppString(109));
    ok_->setText(AppString(107));
    cancel_->setText(AppString(108));
}

void CQocConfigDlg::ApplyMap()
{
    // Typed text that matches no entry gives -1 and so counts as option 0, the first entry. The
    // list index is not used, since it may still point to the entry chosen before the typing.
    mapOption_ = SelectedEntry(*mapList_) == 1 ? 1 : 0;
    auto& settings = CAppSettings::Instance();
    // The option is both set on the settings object and written under its key, before the owner is
    // told, so that a handler reading the settings finds the new choice.
    settings.SetMapOption(mapOption_);
    settings.WriteInt(SettingsKey::Ui, SettingsKey::Map, mapOption_);
    settings.WriteInt(SettingsKey::Ui, SettingsKey::RouteBySpeed, routeBySpeed_->isChecked() ? 1 : 0);
    PostPrivateMessage(owner_, UM_MAP_PROVIDER_CHANGED, static_cast<uintptr_t>(mapOption_));
}

// Applies the chosen language (none chosen: the language stays) and sets the captions again;
// returns the language in use.
int CQocConfigDlg::ApplyLanguage()
{
    auto& settings = CAppSettings::Instance();
    // This is -1 when the text matches no language, so the language in use is read back below
    // instead of taking this number for the message.
    settings.SetLanguage(SelectedEntry(*languageList_));
    // Has to come after SetLanguage, because the captions are loaded again here and should appear
    // in the new language.
    SetTexts();
    const int language = settings.LanguageIndex();
    PostPrivateMessage(owner_, UM_LANGUAGE_CHANGED, static_cast<uintptr_t>(language));
    return language;
}

void CQocConfigDlg::accept()
{
    // The offset is written before the messages go out, so an owner that reads it while handling
    // one gets the new value.
    CAppSettings::Instance().WriteClockOffset(ChosenClockOffset());
    ApplyMap();
    const int language = ApplyLanguage();
    const int stored = CAppSettings::Instance().ReadMapOption();
    // Typed text in the map list gives way to the entry that was really stored, with the same
    // fallback to the first entry as in the constructor.
    mapList_->setCurrentIndex(stored < mapList_->count() ? stored : 0);
    PostPrivateMessage(owner_, UM_LANGUAGE_CHANGED, static_cast<uintptr_t>(language));
    QDialog::accept();
}
