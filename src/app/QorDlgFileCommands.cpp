// The commands on the listed clips: save as, delete, unlock, KML, and the configuration.
#include "app/QorDlg.h"

void CQorDlg::OnFileCommand(int)
{
}
