#pragma once

#include "engine/core/Files.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {
/// Named texts that survive a restart, kept in one file that only the user can read.
class KeyValueStore {
public:
    /// The application's own store, in its data folder.
    static KeyValueStore& Shared();

    /// Reads the file if it is there. A damaged one is set aside with a warning, and the store starts empty.
    explicit KeyValueStore(Files::Path file = Files::FolderPath(Files::Folder::Data) / "preferences.json");

    bool Has(std::string_view key) const;
    std::string Get(std::string_view key, std::string_view fallback = {}) const;

    /// These change only the memory; Save makes them last. Keys and values are UTF-8.
    void Set(std::string_view key, std::string_view value);
    void Remove(std::string_view key);
    void Clear();

    /// Replaces the file in one step, if anything changed. On failure it throws an Error, and the store goes back to
    /// what the file still holds.
    void Save();

private:
    using Entries = std::map<std::string, std::string, std::less<>>;

    void Load();

    Files::Path file;
    Entries entries;
    Entries savedEntries;
    bool mustKeepFile = false;
};
} // namespace Engine
