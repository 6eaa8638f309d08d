/*
 * Carries a numbered message, with a generation for posted ones, to a receiver as a Qt event.
 */
#include "widgets/PrivateMessageEvent.h"

#include <QCoreApplication>

CPrivateMessageEvent::CPrivateMessageEvent(unsigned message, uintptr_t wParam, uint64_t generation)
    : QEvent(Type()), message_(message), wParam_(wParam), generation_(generation)
{
}

QEvent::Type CPrivateMessageEvent::Type()
{
    // A local static is initialised once even when two threads get here together.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool SendPrivateMessage(QObject* target, unsigned message, uintptr_t wParam)
{
    if (!target)
        return false;
    // A stack object suffices because sendEvent returns after handling; the generation stays 0.
    CPrivateMessageEvent event(message, wParam);
    return QCoreApplication::sendEvent(target, &event);
}

void PostPrivateMessage(QObject* target, unsigned message, uintptr_t wParam, uint64_t generation)
{
    if (target)
        QCoreApplication::postEvent(target, new CPrivateMessageEvent(message, wParam, generation));
}
