#pragma once

#include "app/QorDlg.h"
#include "app/WindowTestEnvironment.h"
#include "support/ModalAnswerer.h"

#include <QImage>
#include <QRect>
#include <QVariantMap>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class CGdipButton;

// Generous: the first page of a process starts the web engine, and libVLC starts its players.
inline constexpr int kWaitMs = 60000;

// Runs the event loop until done() holds or the time-out passes; returns done().
bool WaitFor(const std::function<bool()>& done, int timeoutMs = kWaitMs);

// Answers a folder dialog with this folder, as a user who went into it and pressed Choose.
CModalAnswerer::Handler ChooseFolder(const std::filesystem::path& folder);

// One user journey: its own HOME, XDG folders and current folder (WindowTestEnvironment), a
// fresh copy of the demo card in it, the real window with real libVLC and the real map page,
// and the helper that answers boxes and dialogs. A box nobody expected fails the test.
class ViewerJourney : public testing::Test {
protected:
    ViewerJourney();
    void SetUp() override;
    void TearDown() override;

    // A new window as a new start of the viewer makes it (settings read afresh from Qor.ini),
    // shown, with its video panes and its map page loaded.
    CQorDlg& Start();
    // Closes the window with its close button and waits until it has gone.
    void CloseWindow();
    CQorDlg& Window() { return *window_; }
    const MainWindowControls& Controls() { return window_->Controls(); }

    // Opens the card with the open button and the media dialog's folder source, then waits until
    // the lists hold the card and (when video is wanted) the first pair plays.
    void OpenCardFromDialog(bool expectPlayback = true);
    // The same up to the dialogs' end: the card then loads in the background.
    void ChooseCardInOpenDialog();
    // Clicks a button as the user's click does (the window must show it).
    void Click(CGdipButton* button);
    // Both players' current media file, as libVLC reports it ("" when none).
    std::string FrontMedia();
    std::string RearMedia();
    // The rate libVLC plays at.
    float FrontRate();
    float RearRate();
    // libVLC's marquee text of a player.
    std::string Marquee(bool front);
    // The map page's state (velmorMap.snapshot()).
    QVariantMap MapState();
    // The screen now.
    static QImage GrabScreen() { return GrabScreenNow(); }

public:
    static QImage GrabScreenNow();

protected:
    // A rectangle of a child widget in screen coordinates.
    QRect OnScreen(const QWidget* widget) const;

    std::filesystem::path Card() const { return card_; }
    std::string CardFile(const char* relative) const { return (card_ / relative).string(); }

    WindowTestEnvironment environment;
    CModalAnswerer answerer;

private:
    testing::ScopedTrace artefacts_;
    std::filesystem::path card_;
    std::unique_ptr<CQorDlg> window_;
};

// Seconds into the clip, from a play time in milliseconds.
inline double Seconds(std::int64_t ms) { return static_cast<double>(ms) / 1000.0; }
