/*
 * Builds the dark palette on the first call and hands out a reference to that same object from
 * then on, so a caller may keep the reference.
 */
#include "widgets/SkinPalette.h"

namespace {

QPalette MakeSkinPalette()
{
    QPalette p;
    const QColor window(5, 5, 5);
    const QColor text(216, 216, 216);
    const QColor button(44, 48, 54);
    // This call also derives roles it is not given, such as Midlight and AlternateBase, so the
    // single colours below have to follow it.
    p.setColorGroup(QPalette::All, QColor(text), QColor(button), QColor(96, 104, 114),
                    QColor(24, 26, 30), QColor(34, 37, 42), QColor(text), QColor(240, 240, 240),
                    QColor(18, 20, 23), QColor(window));
    p.setColor(QPalette::Midlight, QColor(66, 72, 80));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(47, 168, 255));
    p.setColor(QPalette::HighlightedText, QColor(5, 5, 5));
    p.setColor(QPalette::AlternateBase, QColor(26, 28, 32));
    p.setColor(QPalette::ToolTipBase, QColor(34, 37, 42));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(130, 136, 144));
    p.setColor(QPalette::Link, QColor(92, 192, 255));
    // The disabled greys come last: setColor without a group writes all groups and would overwrite
    // them.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(110, 114, 120));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(110, 114, 120));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(110, 114, 120));
    return p;
}

} // namespace

const QPalette& SkinPalette()
{
    static const QPalette palette = MakeSkinPalette();
    return palette;
}
