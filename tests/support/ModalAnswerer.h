#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

// Answers the modal boxes and dialogs that the code under test opens, in the order expected,
// and records what each showed. It polls QApplication::activeModalWidget(), so it works inside
// the nested event loop of QDialog::exec(). A modal that was not expected is recorded as
// unexpected and closed (rejected), so a test fails instead of hanging.
class CModalAnswerer : public QObject {
public:
    struct Seen {
        QString className; // "QMessageBox", "QFileDialog", ...
        QString caption;
        QString text;      // a message box's text
        bool plainText = false;
    };
    using Handler = std::function<void(QDialog&)>;

    CModalAnswerer();
    ~CModalAnswerer() override;

    // The next message box is answered with the button of this role (for example
    // QMessageBox::Ok or QMessageBox::Cancel, as an int).
    void ExpectBox(int standardButton);
    // The next file dialog selects this path and is accepted; an empty path cancels it.
    void ExpectFile(const QString& path);
    // The next modal of any kind is handed to this function, which must close it.
    void ExpectDialog(Handler handler);

    const std::vector<Seen>& SeenModals() const { return seen_; }
    const std::vector<Seen>& Unexpected() const { return unexpected_; }
    // How many expected answers are still waiting for their modal.
    size_t Pending() const { return answers_.size(); }

private:
    void Poll();
    void Answer(QWidget* modal);

    QTimer timer_;
    std::deque<Handler> answers_;
    std::vector<Seen> seen_;
    std::vector<Seen> unexpected_;
    QWidget* answering_ = nullptr;
};
