#pragma once

#include "support/TempDir.h"
#include "settings/AppSettings.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

// One test's world for the whole window: HOME, the XDG folders and the current folder in a
// fresh temporary folder (so Qor.ini, the documents folder and the map's cache are the test's
// own), players without a sound card, and settings read afresh.
class WindowTestEnvironment {
public:
    WindowTestEnvironment()
    {
        previousFolder_ = std::filesystem::current_path();
        const auto& root = dir_.path();
        Set("HOME", root / "home");
        Set("XDG_CONFIG_HOME", root / "home/.config");
        Set("XDG_CACHE_HOME", root / "home/.cache");
        Set("XDG_DATA_HOME", root / "home/.local/share");
        SetText("VELMOR_VLC_ARGS", "--aout=dummy");
        // No language in the environment: a missing language key gives English.
        Unset("LANGUAGE");
        Unset("LC_ALL");
        SetText("LC_MESSAGES", "C.UTF-8");
        std::filesystem::create_directories(root / "home/.config");
        std::filesystem::create_directories(root / "work");
        std::filesystem::current_path(root / "work");
        CAppSettings::ResetInstance();
    }

    ~WindowTestEnvironment()
    {
        CAppSettings::ResetInstance();
        std::filesystem::current_path(previousFolder_);
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    const std::filesystem::path& Root() const { return dir_.path(); }
    std::filesystem::path Home() const { return dir_.path() / "home"; }

    void SetText(const std::string& name, const std::string& value)
    {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv(name.c_str(), value.c_str(), 1);
    }

    void Unset(const std::string& name)
    {
        SetText(name, "");
        unsetenv(name.c_str());
    }

private:
    void Set(const std::string& name, const std::filesystem::path& value)
    {
        SetText(name, value.string());
    }

    fixture::TempDir dir_;
    std::filesystem::path previousFolder_;
    std::map<std::string, std::optional<std::string>> saved_;
};
