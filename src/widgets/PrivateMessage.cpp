/*
 * Wraps a numbered message in a Qt event: sending runs the receiver's handler before it returns,
 * posting leaves that to the receiver's event loop.
 */
#include "widgets/PrivateMessage.h"

#include <QCoreApplication>

CPrivateMessageEvent::CPrivateMessageEvent(unsigned message, uintptr_t wParam)
    : QEvent(Type()), message_(message), wParam_(wParam)
{
}

QEvent::Type CPrivateMessageEvent::Type()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool SendPrivateMessage(QObject* target, unsigned message, uintptr_t wParam)
{
    if (!target)
        return false;
    CPrivateMessageEvent event(message, wParam);
    return QCoreApplication::sendEvent(target, &event);
}

void PostPrivateMessage(QObject* target, unsigned message, uintptr_t wParam)
{
    // Must be on the heap, as the event queue takes ownership and deletes it.
    if (target)
        QCoreApplication::postEvent(target, new CPrivateMessageEvent(message, wParam));
}
