/*
 * Builds modal boxes that size themselves to their unwrapped text, and fills placeholders in
 * message patterns. The question and message boxes share RunBox; the choice box is built
 * separately because it adds a button of its own and must ask which one was clicked. Each call
 * blocks until its box is closed.
 */
#include "app/MessageBoxes.h"

#include "widgets/SkinPalette.h"

#include <QLabel>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

// Qt's box wraps a text wider than half the screen at word boundaries, and a path breaks at its
// slashes there. Whenever Qt would size the box (on showing it, on a layout request), its text
// is unwrapped instead and the box made as wide as its longest line, as long as that fits on the
// screen.
class CUnwrappedBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::LayoutRequest)
            return QMessageBox::event(event);
        // QDialog handles the request first, bypassing QMessageBox's own sizing, which would wrap
        // the text again. QMessageBox gets the event only when the unwrapped text does not fit.
        const bool done = QDialog::event(event);
        if (!FitUnwrapped())
            QMessageBox::event(event);
        return done;
    }

    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        // Runs after the base class, whose showing sizes the box and would undo an earlier fit.
        FitUnwrapped();
    }

private:
    bool FitUnwrapped()
    {
        // Qt's internal name for the text label; if it is not found, Qt's sizing stands.
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const QScreen* screen = this->screen();
        if (!label || !screen)
            return false;
        const bool wrapped = label->wordWrap();
        // Wrapping goes off before measuring, since the layout's hint depends on it. With 1920
        // pixels available, a hint of 1500 is fixed as the size, while 2100 restores the old
        // wrapping and returns false.
        label->setWordWrap(false);
        const QSize size = layout()->totalSizeHint().expandedTo(layout()->totalMinimumSize());
        if (size.width() > screen->availableGeometry().width()) {
            label->setWordWrap(wrapped);
            return false;
        }
        setFixedSize(size);
        return true;
    }
};

int RunBox(QWidget* owner, const std::string& text, const std::string& caption,
           QMessageBox::StandardButtons buttons)
{
    CUnwrappedBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                      QString::fromStdString(text), buttons, owner);
    box.setTextFormat(Qt::PlainText);
    box.setPalette(SkinPalette());
    return box.exec();
}

} // namespace

void ShowPlainMessage(QWidget* owner, const std::string& text, const std::string& caption)
{
    RunBox(owner, text, caption, QMessageBox::Ok);
}

bool AskPlainQuestion(QWidget* owner, const std::string& text, const std::string& caption)
{
    return RunBox(owner, text, caption, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

bool AskPlainChoice(QWidget* owner, const std::string& text, const std::string& caption,
                    const std::string& action)
{
    CUnwrappedBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                      QString::fromStdString(text), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.setPalette(SkinPalette());
    QPushButton* chosen = box.addButton(QString::fromStdString(action), QMessageBox::ActionRole);
    box.exec();
    // The added button has no standard code to compare with the result of exec, so the clicked
    // button itself is compared.
    return box.clickedButton() == chosen;
}

std::string SubstituteText(const std::string& pattern, const std::string& value)
{
    std::string text = pattern;
    const size_t at = text.find("%s");
    // A pattern without the placeholder comes back unchanged. The inserted value is not searched
    // again, so a "%s" inside a file name stays as it is.
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

std::string SubstituteCount(const std::string& pattern, int count)
{
    std::string text = pattern;
    const size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(count));
    return text;
}
