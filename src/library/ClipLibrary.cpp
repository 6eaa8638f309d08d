/*
 * Holds the clip list and the links to the views that show it. Clips are added one by one and get
 * their groups and rows only when Regroup runs. The GPS and G-sensor blocks of one loaded clip are
 * kept beside the list, tied to it by path.
 */
#include "library/ClipLibrary.h"

#include <filesystem>

void CClipLibrary::Attach(IGroupListView* groupList, IClipListView* fileList,
                         IGSensorCurve* curve, IMapView* map, ILibraryOwner* owner)
{
    groupList_ = groupList;
    fileList_ = fileList;
    gsensorCurve_ = curve;
    mapView_ = map;
    routeView_.Attach(map);
    owner_ = owner;
    clips_.clear();
    groups_.clear();
    rows_.clear();
    currentClip_ = -1;
    currentGroup_ = 0;
    ForgetBlocks();
}

void CClipLibrary::Clear()
{
    clips_.clear();
    groups_.clear();
    rows_.clear();
    currentClip_ = -1;
    routeView_.Clear();
    ClearListViews();
    ForgetFigures();
    if (figuresView_)
        figuresView_->ClearFigures();
    if (owner_)
        owner_->ListsFilled();
    if (gsensorCurve_)
        gsensorCurve_->ClearData();
}

void CClipLibrary::Release()
{
    ForgetBlocks();
    gpsBlock_.shrink_to_fit();
    gsensorBlock_.shrink_to_fit();
    clips_ = {};
    groups_ = {};
    rows_ = {};
    knownTracks_ = {};
}

void CClipLibrary::AddClip(ClipEntry entry)
{
    clips_.push_back(std::move(entry));
}

// Erases the entry alone; rows, groups and the current clip still hold the old indexes until they
// are rebuilt. An index out of range does nothing.
void CClipLibrary::RemoveClip(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < clips_.size())
        clips_.erase(clips_.begin() + index);
}

std::string CClipLibrary::ClipPath(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= clips_.size())
        return {};
    const ClipEntry& clip = clips_[static_cast<size_t>(index)];
    return (std::filesystem::path(clip.rootFolder) / clip.subPath / clip.name).string();
}

// Compares paths because indexes shift when clips are removed. The empty check matters: an invalid
// index also yields an empty path, which would otherwise match when nothing is loaded.
bool CClipLibrary::BlocksBelongTo(int index) const
{
    return !loadedClipPath_.empty() && ClipPath(index) == loadedClipPath_;
}

void CClipLibrary::ClearListViews()
{
    if (groupList_)
        groupList_->DeleteAllRows();
    if (fileList_)
        fileList_->DeleteAllRows();
}

void CClipLibrary::ForgetBlocks()
{
    gpsBlock_.clear();
    gsensorBlock_.clear();
    loadedClipPath_.clear();
}
