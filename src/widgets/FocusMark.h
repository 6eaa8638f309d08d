#pragma once

class QPainter;
class QWidget;

// The skin's keyboard focus mark: a thin light outline just inside the edges of a focused
// control, drawn over its picture. Nothing when the control has no focus.
void DrawFocusMark(QPainter& painter, const QWidget& control);
