#pragma once

class QPainter;
class QRect;
class QWidget;
struct MainWindowControls;

// What a screen reader and the keyboard reach of the main window's controls.

// Gives each control its accessible name in the current language: its tooltip's label, and for
// the position slider, the recording bar, the figures panel and the two lists names of their own;
// the recording bar also gets a description of its use. Called again on a language change.
void NameControls(QWidget& window);

// Tab walks the controls in the order the eye reads the panel: the file buttons, the playback
// buttons and sliders, the switches, the lists, then the window's own buttons.
void ChainTabOrder(const MainWindowControls& c);

// The focus mark of a list, drawn by the window just outside the list's frame: a thin light
// outline while the list has the keyboard focus. The area is what a change of focus repaints.
QRect ListFocusMarkArea(const QWidget& list);
void DrawListFocusMarks(QPainter& painter, const MainWindowControls& c);
