#pragma once

#include "settings/AppSettings.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

// A fresh temporary folder made the current directory, with a fresh CAppSettings that has not
// been created yet; the old current directory comes back and the folder goes afterwards (with the
// fixture). The environment names no language, so a missing language key gives English.
class SettingsFolder : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        previousXdg_ = xdg ? std::optional<std::string>(xdg) : std::nullopt;
        setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        CAppSettings::ResetInstance();
    }

    void TearDown() override
    {
        CAppSettings::ResetInstance();
        if (previousXdg_)
            setenv("XDG_CONFIG_HOME", previousXdg_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::filesystem::current_path(previous_);
    }

    std::filesystem::path Path(const std::string& name) const { return folder_ / name; }
    // The settings file in the current folder, used when it exists.
    std::string Ini() const { return Path("Qor.ini").string(); }
    // The settings file in the configuration folder, used when the current folder has none.
    std::string ConfigIni() const { return Path("config/velmor/Qor.ini").string(); }

    static void Write(const std::filesystem::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Names in the folder, to see that no temporary file stays behind.
    size_t EntryCount() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder_.path()),
                                                 std::filesystem::directory_iterator()));
    }

    ScopedEnv language_{"LANGUAGE", nullptr};
    ScopedEnv all_{"LC_ALL", nullptr};
    ScopedEnv messages_{"LC_MESSAGES", "C.UTF-8"};
    std::filesystem::path previous_;
    fixture::TempDir folder_;
    std::optional<std::string> previousXdg_;
};
