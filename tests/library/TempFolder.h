#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A fresh temporary folder (removed with everything in it) with helpers to fill it.
class TempFolder : public fixture::TempDir {
public:
    // path with a trailing separator, as the tree walk reports its root.
    std::string Root() const { return path().string() + "/"; }

    // Writes bytes to the file at the relative path, creating its folders.
    std::string Write(const std::string& relative, const std::vector<uint8_t>& bytes) const
    {
        const std::filesystem::path file = path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }
    std::string Write(const std::string& relative, const std::string& text = "x") const
    {
        return Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

inline std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
