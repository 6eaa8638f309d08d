#pragma once

#include "window/PixelGeometry.h"

#include <functional>

class CHtmlMapDlg;
class QColor;
class QWidget;

// The map view in the main window: made in its placeholder, loaded with the page of the chosen
// map option, shown, hidden and parked. Without a web view (it could not be made) every call
// does nothing.
class CMapPane {
public:
    // Makes the view in the window's placeholder and asks for the page of option. Where the page
    // draws nothing yet, the view shows background; redraw runs after every load of a page (the
    // first, a reload, another option), since each starts empty.
    void Create(QWidget& window, bool enabled, int option, const QColor& background,
                std::function<void()> redraw);
    // Starts the web engine behind the view, which then loads the page: after the first clip
    // has started, so that the engine's start does not hold up the first picture.
    void StartWebView();
    CHtmlMapDlg* View() const { return view_; }

    // The page again, for another option or changed settings.
    void Reload(int option);
    // Switched on or off by the map command.
    void SetEnabled(bool enabled);
    void Place(const PixelRect& r);
    // Out of sight in the full view, where the web view must keep a size.
    void Park();
    void Show();
    // The web view sometimes keeps stale pixels after a resize: hiding and showing redraws it.
    void Repaint();

private:
    void LoadPage();

    CHtmlMapDlg* view_ = nullptr;
    int option_ = 0;
};
