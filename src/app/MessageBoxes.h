#pragma once

#include <string>

class QWidget;

// The caption of a box that has no caption of its own.
inline constexpr char kProductName[] = "Velmor PC Viewer";

// Modal message boxes owned by the main window. Every text is shown as plain text: names from
// the card are never taken as markup. Lines are never wrapped, so a path on a line of its own
// (SubstitutePath) is never broken; the box is as wide as its longest line.

// A box with an OK button.
void ShowPlainMessage(QWidget* owner, const std::string& text, const std::string& caption);

// A box with OK and Cancel; true for OK.
bool AskPlainQuestion(QWidget* owner, const std::string& text, const std::string& caption);

// A box with OK and a button labelled action; true when action was chosen.
bool AskPlainChoice(QWidget* owner, const std::string& text, const std::string& caption,
                    const std::string& action);

// pattern with its first "%s" replaced by value (never used as a format).
std::string SubstituteText(const std::string& pattern, const std::string& value);

// pattern with its first "%d" replaced by count.
std::string SubstituteCount(const std::string& pattern, int count);
