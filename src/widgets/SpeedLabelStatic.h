#pragma once

#include "library/LibraryViews.h"

#include <QString>
#include <QWidget>
#include <cstdint>

// The speed read-out: the speed at the play time as a glowing number with its unit, km/h or
// mph. It takes no mouse input itself (clicks reach the window under it); the window forwards a
// double-click inside it as a double-click, which switches the unit until the program ends.
class CSpeedLabelStatic : public QWidget, public ISpeedReadout {
    Q_OBJECT
public:
    explicit CSpeedLabelStatic(QWidget* parent = nullptr);

    // Stores the speed (km/h) and whether to show it, rebuilds the texts and repaints.
    void SetSpeed(bool show, uint16_t kmh) override;
    // Switches between km/h and mph and repaints.
    void SwitchUnit();

    uint16_t SpeedKmh() const { return speedKmh_; }
    bool ShowSpeed() const { return showSpeed_; }
    bool UnitKmh() const { return unitKmh_; }
    const QString& SpeedText() const { return speedText_; }
    const QString& UnitText() const { return unitText_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void RebuildTexts();

    uint16_t speedKmh_ = 0;
    bool showSpeed_ = true;
    bool unitKmh_ = true;
    QString speedText_;
    QString unitText_;
};
