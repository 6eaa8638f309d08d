#pragma once

#include "settings/ClockOffset.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;

// Object names of the dialog's controls, for tests that drive it.
namespace ConfigControl {
inline constexpr char MapGroup[] = "mapGroup";
inline constexpr char MapList[] = "mapList";
inline constexpr char MapApply[] = "mapApply";
inline constexpr char RouteBySpeed[] = "routeBySpeed";
inline constexpr char LanguageGroup[] = "languageGroup";
inline constexpr char LanguageList[] = "languageList";
inline constexpr char LanguageApply[] = "languageApply";
inline constexpr char ClockGroup[] = "clockGroup";
inline constexpr char ClockSign[] = "clockSign";
inline constexpr char ClockHours[] = "clockHours";
inline constexpr char ClockMinutes[] = "clockMinutes";
inline constexpr char Ok[] = "ok";
inline constexpr char Cancel[] = "cancel";
} // namespace ConfigControl

// The modal configuration dialog: the map page (with how the route is coloured), the
// interface language and the camera clock offset. Each Apply stores
// its choice at once and posts UM_MAP_PROVIDER_CHANGED or UM_LANGUAGE_CHANGED to the owner;
// OK applies both and stores the clock offset; Cancel keeps whatever was applied before.
class CQocConfigDlg : public QDialog {
    Q_OBJECT

public:
    explicit CQocConfigDlg(QWidget* owner = nullptr);

    // The map option last applied (0 or 1); the stored one until an Apply or OK.
    int MapOption() const { return mapOption_; }

    void accept() override;

private:
    void BuildControls();
    void BuildClockControls();
    void ShowClockOffset(const ClockOffset& offset);
    ClockOffset ChosenClockOffset() const;
    void SetTexts();
    void ApplyMap();
    int ApplyLanguage();

    QPointer<QWidget> owner_;
    QGroupBox* mapGroup_ = nullptr;
    QGroupBox* languageGroup_ = nullptr;
    QComboBox* mapList_ = nullptr;
    QCheckBox* routeBySpeed_ = nullptr;
    QComboBox* languageList_ = nullptr;
    QGroupBox* clockGroup_ = nullptr;
    QComboBox* clockSign_ = nullptr;
    QSpinBox* clockHours_ = nullptr;
    QSpinBox* clockMinutes_ = nullptr;
    QPushButton* mapApply_ = nullptr;
    QPushButton* languageApply_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    int mapOption_ = 0;
};
