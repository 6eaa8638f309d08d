// The window's side of playback: commands, player messages and timers go to the playback logic.
#include "app/QorDlg.h"

void CQorDlg::OnPlaybackCommand(int)
{
}

bool CQorDlg::OnPlayerMessage(unsigned, uintptr_t, uint64_t)
{
    return true;
}

void CQorDlg::OnPlaybackTimer(int)
{
}

void CQorDlg::RedrawRouteAfterReload()
{
}

void CQorDlg::OpenAtStart(int sourceKind, const std::string& path)
{
    if (!VideoPanesReady()) {
        startSourceKind_ = sourceKind;
        startPath_ = path;
        return;
    }
}

void CQorDlg::OnLanguageChanged()
{
}
