#pragma once

#include <string>

class QWidget;

// Modal message boxes owned by the main window. Every text is shown as plain text: names from
// the card are never taken as markup.

// A box with an OK button.
void ShowPlainMessage(QWidget* owner, const std::string& text, const std::string& caption);

// A box with OK and Cancel; true for OK.
bool AskPlainQuestion(QWidget* owner, const std::string& text, const std::string& caption);

// pattern with its first "%s" replaced by value (never used as a format).
std::string SubstituteText(const std::string& pattern, const std::string& value);

// pattern with its first "%d" replaced by count.
std::string SubstituteCount(const std::string& pattern, int count);
