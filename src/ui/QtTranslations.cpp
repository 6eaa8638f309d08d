#include "ui/QtTranslations.h"

#include "strings/LanguageTable.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtTranslations(int languageIndex)
{
    // Owned by the application, so that it outlives every window that shows its texts.
    static QTranslator* translator = new QTranslator(QCoreApplication::instance());
    QCoreApplication::removeTranslator(translator);
    const std::string suffix = QtTranslationSuffix(languageIndex);
    if (suffix.empty())
        return false;
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(suffix), directory))
        return false;
    return QCoreApplication::installTranslator(translator);
}
