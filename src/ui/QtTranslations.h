#pragma once

// Qt's own texts (the file and message dialogs, standard buttons, context menus) in the
// interface language: installs Qt's translation of that row of the language table, replacing the
// one installed before. English, and a language Qt's translations lack on this system, leave
// Qt's English texts. Returns whether a translation is installed now. Needs the application.
bool InstallQtTranslations(int languageIndex);
