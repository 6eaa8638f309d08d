#pragma once

#include "support/DemoCard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A suite whose tests read one copy of the demo card, made before the first test and removed
// after the last: copying the card for every test would cost more than the tests.
class DemoCardSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        card_ = std::make_unique<fixture::TempDir>();
        CopyDemoCard(card_->path());
    }
    static void TearDownTestSuite() { card_.reset(); }
    // The card's root as a path, and with a trailing "/" as the library takes it.
    static std::string Card() { return card_->path().string(); }
    static std::string CardRoot() { return card_->Root(); }
    static std::string CardFile(const char* relative) { return (card_->path() / relative).string(); }

private:
    static inline std::unique_ptr<fixture::TempDir> card_;
};
