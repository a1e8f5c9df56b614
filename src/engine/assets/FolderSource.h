#pragma once

#include "engine/assets/AssetSource.h"

#include <filesystem>

namespace Engine {

/// Assets in folders on disk; the first folder that has a file wins. A path can never leave the folders.
class FolderSource final : public AssetSource {
public:
    explicit FolderSource(std::vector<std::filesystem::path> roots) : folders(std::move(roots)) {}

    void AddFolder(std::filesystem::path folder) { folders.push_back(std::move(folder)); }

    bool Contains(std::string_view file) const override { return Locate(file).has_value(); }
    std::optional<std::string> Read(std::string_view file) const override;
    std::vector<std::string> List(std::string_view folder = {}) const override;

private:
    std::optional<std::filesystem::path> Locate(std::string_view file) const;

    std::vector<std::filesystem::path> folders;
};

/// Assets given as text, for tests and tools.
class MemorySource final : public AssetSource {
public:
    void Add(std::string file, std::string bytes) { files[std::move(file)] = std::move(bytes); }

    bool Contains(std::string_view file) const override { return files.contains(file); }
    std::optional<std::string> Read(std::string_view file) const override;
    std::vector<std::string> List(std::string_view folder = {}) const override;

private:
    std::map<std::string, std::string, std::less<>> files;
};

} // namespace Engine
