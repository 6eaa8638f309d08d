/*
 * Plays the clip library's views and its owner at once and turns their calls into lines of one
 * shared log. The lists and the progress view are nested objects that hold a reference back to the
 * outer one, so their lines interleave with those of the direct overrides in the order of the
 * calls. A test sets the answers for checked rows and overwriting beforehand, then compares the
 * log or the part of it that a prefix picks out.
 */
#pragma once

#include "library/LibraryViews.h"
#include "parser/TextFormat.h"

#include <set>
#include <string>
#include <vector>

// One fake for every collaborator of the clip library. Each call is written to one shared log
// as a short text (numbers through FormatC), so that a test asserts the exact sequence.
class RecordingViews : public IGSensorCurve,
                       public IMapView,
                       public ICompass,
                       public ISpeedReadout,
                       public IStatusBoard,
                       public IRecordingFiguresView,
                       public ILibraryOwner {
public:
    std::vector<std::string> log;
    int listsFilled = 0; // counted apart: most tests assert the log's exact sequence
    // Row numbers that IsRowChecked reports as ticked; a test fills this set in place of a user's
    // clicks.
    std::set<int> checkedGroups;
    // The reply of ConfirmOverwrite. It starts as a refusal, so a test that wants a file replaced
    // has to set it first.
    bool overwriteAnswer = false;

    // The entries of the log that start with prefix, in order.
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : log) {
            // Searching backwards from position 0 can match only at the very start, so a prefix
            // that occurs later in a line does not count.
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        }
        return found;
    }

    // The operations both lists share, logged with the list's prefix.
    template <class View>
    struct RecordingList : View {
        // Bound to the outer object at construction, so the list writes into that object's log and
        // must not outlive it.
        RecordingViews& r;
        // The pointer is stored, not the text; the string literals passed in last for the whole
        // program.
        const char* prefix;
        RecordingList(RecordingViews& views, const char* name) : r(views), prefix(name) {}
        void DeleteAllRows() override { r.log.push_back(FormatC("%s.DeleteAllRows", prefix)); }
        void SetRowHighlight(int row, bool on) override
        {
            // The flag is logged as 1 or 0, so switching on the highlight of row 3 in the group
            // list reads "groups.Highlight 3 1".
            r.log.push_back(FormatC("%s.Highlight %d %d", prefix, row, on));
        }
        void EnsureRowVisible(int row) override
        {
            r.log.push_back(FormatC("%s.EnsureVisible %d", prefix, row));
        }
    };

    // The lists and the progress view are members; the log tells them apart by prefix.
    struct GroupList : RecordingList<IGroupListView> {
        // The outer object is still being constructed when it is passed in. That works because
        // only the reference is kept here and nothing is logged until a later call.
        explicit GroupList(RecordingViews& views) : RecordingList(views, "groups") {}
        bool AddGroupRow(int n, const std::string& res, uint64_t ms, uint64_t bytes, int lock,
                         int64_t start) override
        {
            // The casts make the arguments match %llu and %lld on platforms where the 64-bit types
            // are plain long.
            r.log.push_back(FormatC("groups.Add G%d %s %llu %llu %d %lld", n, res.c_str(),
                                    static_cast<unsigned long long>(ms),
                                    static_cast<unsigned long long>(bytes), lock,
                                    static_cast<long long>(start)));
            return true;
        }
        bool IsRowChecked(int row) const override { return r.checkedGroups.count(row) != 0; }
        void SetGroupFigures(int row, const RecordingFigures& f) override
        {
            // A recording without a distance is logged as "-1 m", which keeps it apart from a real
            // distance of 0. The number after G is the row passed in.
            r.log.push_back(FormatC("groups.Figures G%d %.0f m", row, f.distanceMeters.value_or(-1)));
        }
        bool ShowsGroupFigures() const override { return true; }
    } groupList{*this};

    struct ClipList : RecordingList<IClipListView> {
        explicit ClipList(RecordingViews& views) : RecordingList(views, "clips") {}
        bool AddClipRow(int g, int k, const std::string& folder, const std::string& name,
                        uint32_t ms, uint64_t bytes, int lock, int64_t start) override
        {
            r.log.push_back(FormatC("clips.Add G%d-%d %s %s %u %llu %d %lld", g, k,
                                    folder.c_str(), name.c_str(), ms,
                                    static_cast<unsigned long long>(bytes), lock,
                                    static_cast<long long>(start)));
            return true;
        }
    } clipList{*this};

    // The curve
    void ClearData() override { log.push_back("curve.ClearData"); }
    int AddData(int count, const uint8_t* samples) override
    {
        // The first sample is read as signed, so a byte of 0xFF is logged as -1. With a count of 0
        // the samples are not touched, and a null pointer is then allowed.
        log.push_back(FormatC("curve.AddData %d first %d", count,
                              count > 0 ? static_cast<int8_t>(samples[0]) : 0));
        return count == 0 ? 0 : 1;
    }
    void UpdateTimeScale() override { log.push_back("curve.UpdateTimeScale"); }
    void SetSampleRate(double rate) override { log.push_back(FormatC("curve.SetSampleRate %g", rate)); }
    void SetPlayTime(int32_t ms) override { log.push_back(FormatC("curve.SetPlayTime %d", ms)); }
    void SetStopped(bool stopped) override { log.push_back(FormatC("curve.SetStopped %d", stopped)); }
    void RepaintNow() override { log.push_back("curve.RepaintNow"); }

    // The map
    bool ShowPosition(double lat, double lon) override
    {
        // Four decimals are kept, so positions that differ by less than that can give the same
        // line.
        log.push_back(FormatC("map.ShowPosition %.4f %.4f", lat, lon));
        return true;
    }
    bool RunScript(const std::string& statement) override
    {
        // The statement is logged whole with its arguments, and the result tells the caller that
        // it was accepted.
        log.push_back("map." + statement);
        return true;
    }

    // The curve interface has a RepaintNow of the same form. As a further base class this view
    // would share one override with the curve, and the log could not tell which of them was
    // repainted.
    struct Progress : IProgressView {
        RecordingViews& r;
        explicit Progress(RecordingViews& views) : r(views) {}
        void SetBusyNumber(int n) override { r.log.push_back(FormatC("progress.SetBusyNumber %d", n)); }
        void RepaintNow() override { r.log.push_back("progress.RepaintNow"); }
    } progress{*this};

    // The owner and its widgets
    void SetHeading(int degrees) override { log.push_back(FormatC("compass.SetHeading %d", degrees)); }
    int SetFrame(unsigned index) override
    {
        log.push_back(FormatC("compass.SetFrame %u", index));
        return 1;
    }
    void SetSpeed(bool show, uint16_t kmh) override
    {
        log.push_back(FormatC("speed.SetSpeed %d %u", show, kmh));
    }
    void ShowProgress(int percent, const std::string& text) override
    {
        log.push_back(FormatC("board.Show %d %s", percent, text.c_str()));
    }
    void Hide() override { log.push_back("board.Hide"); }
    // The board is this same object, so its Show and Hide lines land in the shared log among the
    // other calls.
    IStatusBoard* StatusBoard() override { return this; }
    void ListsFilled() override { ++listsFilled; }

    // The figures panel
    void ShowFigures(const RecordingFigures& f) override
    {
        log.push_back(FormatC("panel.Show %.0f m", f.distanceMeters.value_or(-1)));
    }
    void ClearFigures() override { log.push_back("panel.Clear"); }
    bool ConfirmOverwrite(const std::string& path) override
    {
        // The question is logged before it is answered, so a test can see that it was asked even
        // when the answer is no.
        log.push_back("owner.ConfirmOverwrite " + path);
        return overwriteAnswer;
    }
};
