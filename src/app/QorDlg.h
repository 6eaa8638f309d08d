#pragma once

#include <QWidget>

// The main window: frameless, on the uniform near-black background of the skin.
class CQorDlg : public QWidget {
    Q_OBJECT
public:
    explicit CQorDlg(QWidget* parent = nullptr);

    static QColor BackgroundColour();
};
