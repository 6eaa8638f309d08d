/*
 * Sends pointer events to the X server through two functions looked up in the test extension's
 * library at run time. The constructor opens the display and finds the functions, and Ready()
 * tells whether all of that worked. The other methods use the results unchecked, so Ready() must
 * be true before they are called. Each moves the pointer first and then sends its button events,
 * because a button event carries no position.
 */
#include "widgets/FakeX11Input.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

// The test extension is looked up at run time: its library comes with the X utilities, its
// headers do not.
struct CFakeX11Input::Connection {
    using MotionFn = int(Display*, int, int, int, unsigned long);
    using ButtonFn = int(Display*, unsigned int, Bool, unsigned long);

    Display* display = nullptr;
    void* library = nullptr;
    MotionFn* motion = nullptr;
    ButtonFn* button = nullptr;

    ~Connection()
    {
        // The display is closed while the library is still loaded, since an extension library can
        // hook into the closing of a display it has used.
        if (display)
            XCloseDisplay(display);
        if (library)
            dlclose(library);
    }
};

CFakeX11Input::CFakeX11Input() : connection_(std::make_unique<Connection>())
{
    connection_->display = XOpenDisplay(nullptr);
    connection_->library = dlopen("libXtst.so.6", RTLD_NOW);
    if (connection_->library) {
        connection_->motion = reinterpret_cast<Connection::MotionFn*>(
            dlsym(connection_->library, "XTestFakeMotionEvent"));
        connection_->button = reinterpret_cast<Connection::ButtonFn*>(
            dlsym(connection_->library, "XTestFakeButtonEvent"));
    }
}

// Defined here because unique_ptr needs the complete Connection to delete it.
CFakeX11Input::~CFakeX11Input() = default;

bool CFakeX11Input::Ready() const
{
    return connection_->display && connection_->motion && connection_->button;
}

void CFakeX11Input::DoubleClick(int x, int y)
{
    Connection& c = *connection_;
    // Screen -1 means the one the pointer is on, and the final 0 asks for no delay.
    c.motion(c.display, -1, x, y, 0);
    for (int i = 0; i < 2; ++i) {
        c.button(c.display, 1, True, 0);
        c.button(c.display, 1, False, 0);
    }
    // Xlib buffers requests; without the flush they could wait here unsent.
    XFlush(c.display);
}

void CFakeX11Input::MoveTo(int x, int y)
{
    Connection& c = *connection_;
    c.motion(c.display, -1, x, y, 0);
    XFlush(c.display);
}

void CFakeX11Input::Press(int x, int y)
{
    Connection& c = *connection_;
    c.motion(c.display, -1, x, y, 0);
    c.button(c.display, 1, True, 0);
    XFlush(c.display);
}

void CFakeX11Input::Release(int x, int y)
{
    Connection& c = *connection_;
    c.motion(c.display, -1, x, y, 0);
    c.button(c.display, 1, False, 0);
    XFlush(c.display);
}

void CFakeX11Input::Click(int x, int y)
{
    Press(x, y);
    Release(x, y);
}

void CFakeX11Input::RightClick(int x, int y)
{
    ClickButton(3, x, y, 1);
}

void CFakeX11Input::Wheel(int x, int y, int notches)
{
    // Each notch is one press and release: -3 clicks button 5 three times, and 0 only moves the
    // pointer.
    ClickButton(notches > 0 ? 4 : 5, x, y, notches > 0 ? notches : -notches);
}

void CFakeX11Input::ClickButton(unsigned button, int x, int y, int times)
{
    Connection& c = *connection_;
    c.motion(c.display, -1, x, y, 0);
    for (int i = 0; i < times; ++i) {
        c.button(c.display, button, True, 0);
        c.button(c.display, button, False, 0);
    }
    XFlush(c.display);
}
