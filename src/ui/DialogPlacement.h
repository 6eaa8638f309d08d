#pragma once

#include "window/DialogUnits.h"

#include <QWidget>

// Puts a control at its template rectangle (dialog units) with an explicit size.
inline void PlaceInDialogUnits(QWidget* control, int left, int top, int width, int height)
{
    const PixelRect r = DluRectToPixels(left, top, width, height);
    control->setGeometry(r.left, r.top, r.Width(), r.Height());
}

// The same for a control whose height is its own (a closed combo box): the template height is
// that of its drop-down list.
inline void PlaceAtOwnHeight(QWidget* control, int left, int top, int width)
{
    const PixelRect r = DluRectToPixels(left, top, width, 0);
    control->setGeometry(r.left, r.top, r.Width(), control->sizeHint().height());
}
