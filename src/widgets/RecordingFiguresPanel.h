#pragma once

#include "library/LibraryViews.h"

#include <QStringList>
#include <QWidget>
#include <optional>

// The figures of the recording the map shows, one short line each as the group row's tooltip has
// them (distance, times, speeds, start and end at their time of day), in km or miles. The lines fill a column from the
// top and go on in a second column where the panel is too low for all of them. Empty (only the
// frame) before a recording is shown.
class CRecordingFiguresPanel : public QWidget, public IRecordingFiguresView {
public:
    explicit CRecordingFiguresPanel(QWidget* parent = nullptr);

    void ShowFigures(const RecordingFigures& figures) override;
    void ClearFigures() override;
    // The unit follows the speed read-out; also called after a change of language.
    void SetUnitKmh(bool unitKmh);

    const QStringList& Lines() const { return lines_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void MakeLines();

    std::optional<RecordingFigures> figures_;
    bool unitKmh_ = true;
    QStringList lines_;
};
