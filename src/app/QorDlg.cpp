/*
 * Sets up the frameless window with its title, starting size and a dark palette colour, which the
 * automatic background fill paints.
 */
#include "app/QorDlg.h"

#include <QPalette>

CQorDlg::CQorDlg(QWidget* parent) : QWidget(parent)
{
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Velmor PC Viewer"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, BackgroundColour());
    setPalette(pal);
    setAutoFillBackground(true);
    resize(1280, 720);
}

QColor CQorDlg::BackgroundColour()
{
    return QColor(0x14, 0x14, 0x14);
}
