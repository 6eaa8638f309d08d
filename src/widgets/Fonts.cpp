/*
 * Registers font substitutes with Qt, once per process.
 */
#include "widgets/Fonts.h"

#include <QFont>

void InstallFontSubstitutes()
{
    // A static's initialiser runs on the first call only, so repeated calls add no duplicate
    // entries.
    static const bool installed = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)installed;
}
