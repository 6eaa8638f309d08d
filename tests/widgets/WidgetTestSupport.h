#pragma once

#include "widgets/PrivateMessageEvent.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <vector>

// A parent window that records the private messages its children send and the presses and
// double-clicks that reach it.
class CMessageRecorder : public QWidget {
public:
    std::vector<unsigned> messages;
    std::vector<uintptr_t> wParams;  // beside messages
    int presses = 0;
    int doubleClicks = 0;

    int Count(unsigned message) const
    {
        int n = 0;
        for (const unsigned m : messages)
            n += m == message;
        return n;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == CPrivateMessageEvent::Type()) {
            const auto* message = static_cast<CPrivateMessageEvent*>(event);
            messages.push_back(message->Message());
            wParams.push_back(message->WParam());
            return true;
        }
        return QWidget::event(event);
    }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
};

// Delivers a mouse event the way the window system would (through the application, so that an
// ignored event travels on to the parent).
inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint at,
                      Qt::MouseButton button = Qt::LeftButton)
{
    Qt::MouseButtons held = Qt::NoButton;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        held = button;
    if (type == QEvent::MouseMove)
        held = button;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void Click(QWidget* widget, QPoint at)
{
    SendMouse(widget, QEvent::MouseButtonPress, at);
    SendMouse(widget, QEvent::MouseButtonRelease, at);
}

// What the widget paints itself (no window background), over magenta, as an image of its size.
inline QImage Rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

inline QRgb Pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

inline QRgb Rgb(int r, int g, int b)
{
    return qRgb(r, g, b) & 0xFFFFFF;
}
