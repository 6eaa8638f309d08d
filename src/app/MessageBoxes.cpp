#include "app/MessageBoxes.h"

#include <QMessageBox>

namespace {

int RunBox(QWidget* owner, const std::string& text, const std::string& caption,
           QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                    QString::fromStdString(text), buttons, owner);
    box.setTextFormat(Qt::PlainText);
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

std::string SubstituteText(const std::string& pattern, const std::string& value)
{
    std::string text = pattern;
    const size_t at = text.find("%s");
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
