#include "settings/AppText.h"

#include "settings/AppSettings.h"
#include "strings/AppStrings.h"

std::string LoadAppString(int id)
{
    return LoadAppString(CAppSettings::Instance().LanguageId(), id);
}
