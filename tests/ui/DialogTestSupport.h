#pragma once

#include "widgets/PrivateMessageEvent.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// An owner window that records the private messages posted to it, with their wParam.
class CPostedMessages : public QWidget {
public:
    using Message = std::pair<unsigned, uintptr_t>;
    std::vector<Message> messages;

    // The messages delivered so far, after delivering the ones still queued.
    std::vector<Message> Delivered()
    {
        QCoreApplication::sendPostedEvents(this);
        return messages;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == CPrivateMessageEvent::Type()) {
            const auto* message = static_cast<CPrivateMessageEvent*>(event);
            messages.emplace_back(message->Message(), message->WParam());
            return true;
        }
        return QWidget::event(event);
    }
};

// Runs `step` on the modal widget of type T once it is open.
template <typename T>
void WhenModal(std::function<void(T&)> step)
{
    QTimer::singleShot(0, [step] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(modal, nullptr);
        step(*modal);
    });
}

// Runs the dialog with exec(), doing `step` on it once it is open; returns exec()'s result.
template <typename T>
int RunModal(T& dialog, std::function<void(T&)> step)
{
    WhenModal<T>(std::move(step));
    return dialog.exec();
}

template <typename T>
T* Control(QWidget& parent, const char* name)
{
    auto* control = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

inline void Click(QWidget& parent, const char* name)
{
    if (auto* control = Control<QWidget>(parent, name))
        QTest::mouseClick(control, Qt::LeftButton);
}

// Types `text` over the edit field of an editable combo box, as a user does.
inline void TypeOver(QComboBox* list, const QString& text)
{
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->lineEdit(), nullptr);
    list->lineEdit()->selectAll();
    // Key by key; a character without a key of its own arrives as a key event with its text,
    // as an input method delivers it.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(list->lineEdit(), c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, list->lineEdit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, list->lineEdit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}
