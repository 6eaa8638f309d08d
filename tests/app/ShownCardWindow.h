#pragma once

// A shown main window in a test's own environment, with a fresh copy of the demo card listed
// on demand: what the whole-window tests on X start from.
#include "app/QorDlg.h"
#include "app/WindowTestEnvironment.h"
#include "map/HtmlMapDlg.h"
#include "playback/IVideoPlayer.h"
#include "support/DemoCard.h"
#include "support/ModalAnswerer.h"

#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

constexpr int kWindowTimeoutMs = 60000;

struct ShownCardWindow {
    WindowTestEnvironment environment;
    CModalAnswerer answerer;
    std::unique_ptr<CQorDlg> window = std::make_unique<CQorDlg>();

    ShownCardWindow()
    {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->VideoPanesReady(); }, kWindowTimeoutMs));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window->MapView() && window->MapView()->IsPageLoaded(); },
            kWindowTimeoutMs));
    }
    ~ShownCardWindow()
    {
        if (window)
            window->close();
    }

    // A fresh copy of the demo card opened as a folder: its 14 clips listed and the first pair
    // playing in both panes.
    std::filesystem::path OpenCard(const std::string& name = "card")
    {
        const std::filesystem::path card = environment.Root() / name;
        CopyDemoCard(card);
        window->OpenAtStart(SourceKind::Folder, card.string());
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->Library().Clips().size() == 14; },
                                    kWindowTimeoutMs));
        EXPECT_TRUE(WaitUntilBothPlay());
        return card;
    }

    bool WaitUntilBothPlay()
    {
        return QTest::qWaitFor(
            [&] { return window->FrontPlayer().IsPlaying() && window->RearPlayer().IsPlaying(); },
            kWindowTimeoutMs);
    }

    const MainWindowControls& Controls() const { return window->Controls(); }
};
