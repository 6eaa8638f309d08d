#include "library/ClipLibrary.h"

#include <filesystem>

int CClipLibrary::Attach(IGroupListView* groupList, IClipListView* fileList,
                         IGSensorCurve* curve, IMapView* map, ILibraryOwner* owner)
{
    groupList_ = groupList;
    fileList_ = fileList;
    gsensorCurve_ = curve;
    mapView_ = map;
    owner_ = owner;
    clips.clear();
    groups.clear();
    rows.clear();
    currentClip = -1;
    currentGroup = 0;
    ForgetBlocks();
    return 1;
}

int CClipLibrary::Clear()
{
    clips.clear();
    groups.clear();
    rows.clear();
    currentClip = -1;
    ClearListViews();
    if (gsensorCurve_)
        gsensorCurve_->ClearData();
    return 1;
}

void CClipLibrary::Release()
{
    ForgetBlocks();
    gpsBlock_.shrink_to_fit();
    gsensorBlock_.shrink_to_fit();
    clips = {};
    groups = {};
    rows = {};
}

std::string CClipLibrary::ClipPath(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= clips.size())
        return {};
    const ClipEntry& clip = clips[static_cast<size_t>(index)];
    return (std::filesystem::path(clip.rootFolder) / clip.subPath / clip.name).string();
}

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
