/*
 * Keeps a queue of answers and gives the front one to each modal dialog that appears. A 20 ms
 * timer runs Poll, which notices a new modal and schedules Answer; Answer records what the modal
 * shows, then runs the handler. The Expect methods only add to the queue, so call them before the
 * code that opens the modal.
 */
#include "support/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

CModalAnswerer::CModalAnswerer()
{
    connect(&timer_, &QTimer::timeout, this, &CModalAnswerer::Poll);
    timer_.start(20);
}

CModalAnswerer::~CModalAnswerer() = default;

void CModalAnswerer::ExpectBox(int standardButton)
{
    answers_.push_back([standardButton](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        // button() returns null when the box lacks that button; rejecting then still ends the
        // dialog's event loop.
        QAbstractButton* button =
            box ? box->button(static_cast<QMessageBox::StandardButton>(standardButton)) : nullptr;
        if (button)
            button->click();
        else
            dialog.reject();
    });
}

void CModalAnswerer::ExpectFile(const QString& path)
{
    answers_.push_back([path](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files || path.isEmpty()) {
            dialog.reject();
            return;
        }
        // selectFile leaves the name out while the name field has the focus (as it has in a
        // shown save dialog): the folder, then the name typed into the field.
        const QFileInfo file(path);
        files->setDirectory(file.absolutePath());
        if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(file.fileName());
        else
            files->selectFile(path);
        dialog.accept(); // QFileDialog::accept, through the public base
    });
}

void CModalAnswerer::ExpectDialog(Handler handler)
{
    answers_.push_back(std::move(handler));
}

void CModalAnswerer::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    // The timer can fire again before the answer is done, so the modal in progress is skipped and
    // cannot use up two answers.
    if (!modal || modal == answering_ || !modal->isVisible())
        return;
    // The modal is the context object of the call, so the call is dropped if the modal is
    // destroyed first.
    answering_ = modal;
    // Answer from the event loop, not from inside the timer's own signal.
    QTimer::singleShot(0, modal, [this, modal] { Answer(modal); });
}

void CModalAnswerer::Answer(QWidget* modal)
{
    Seen seen;
    seen.className = QString::fromLatin1(modal->metaObject()->className());
    seen.caption = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.text = box->text();
        seen.plainText = box->textFormat() == Qt::PlainText;
    }
    auto* dialog = qobject_cast<QDialog*>(modal);
    // A modal that is not a QDialog is closed without using up an expected answer.
    if (answers_.empty() || !dialog) {
        unexpected_.push_back(seen);
        if (dialog)
            dialog->reject();
        else
            modal->close();
        answering_ = nullptr;
        return;
    }
    seen_.push_back(seen);
    // The answer leaves the queue before it runs: if the handler opens another modal, that one
    // gets the next answer, not this one again.
    Handler handler = std::move(answers_.front());
    answers_.pop_front();
    handler(*dialog);
    answering_ = nullptr;
}
