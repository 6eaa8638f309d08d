#pragma once

#include <QDialog>

class QTableWidget;

// Object names of the about box's parts, for tests.
namespace AboutControl {
inline constexpr char Keys[] = "aboutKeys";
} // namespace AboutControl

// The about box: product, version, what it does, licence, map data and libraries, and the
// keyboard keys in a table of key and action, all in the interface language and the viewer's
// dark palette. Texts wrap to the box's width; none carries a line break of its own.
class CAboutDialog : public QDialog {
public:
    explicit CAboutDialog(QWidget* owner);

private:
    QTableWidget* MakeKeyTable();
};
