/*
 * Keeps named texts in a map in memory and mirrors them to one JSON file. Construction loads the
 * file; later changes touch only `entries`, while `savedEntries` remembers what was last loaded or
 * written, so that Save can skip needless writes and roll back after a failure. A damaged file
 * that cannot be set aside blocks every later write.
 */
#include "engine/core/KeyValueStore.h"

#include "engine/core/Error.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {
constexpr std::size_t FileSizeLimit = std::size_t{16} * 1024 * 1024;

bool IsObjectOfTexts(const nlohmann::json& document)
{
    return document.is_object() && std::ranges::all_of(document, [](const auto& value) { return value.is_string(); });
}
} // namespace

KeyValueStore& KeyValueStore::Shared()
{
    return Global<KeyValueStore>();
}

KeyValueStore::KeyValueStore(Files::Path file) : file(std::move(file))
{
    if (Files::Exists(this->file))
        Load();
}

void KeyValueStore::Load()
{
    // Exceptions are off, so malformed text comes back as a discarded value, which is no object
    // and takes the same path as JSON of the wrong shape.
    const auto document = nlohmann::json::parse(Files::TryRead(file, FileSizeLimit).value_or(""), nullptr, false);
    if (IsObjectOfTexts(document)) {
        entries = savedEntries = document.get<Entries>();
        return;
    }

    try {
        Log::Warning("{0} is damaged; it is kept as {1}", file.string(), Files::SetAside(file).string());
    } catch (const Error& error) {
        // The file may hold the only key to the player's account.
        mustKeepFile = true;
        Log::Warning("{0}", error.what());
    }
}

bool KeyValueStore::Has(std::string_view key) const
{
    return entries.contains(key);
}

std::string KeyValueStore::Get(std::string_view key, std::string_view fallback) const
{
    const auto entry = entries.find(key);
    return entry != entries.end() ? entry->second : std::string(fallback);
}

void KeyValueStore::Set(std::string_view key, std::string_view value)
{
    entries.insert_or_assign(std::string(key), value);
}

void KeyValueStore::Remove(std::string_view key)
{
    entries.erase(std::string(key));
}

void KeyValueStore::Clear()
{
    entries.clear();
}

void KeyValueStore::Save()
{
    if (entries == savedEntries)
        return;
    try {
        if (mustKeepFile)
            throw Error("{0} is damaged and could not be set aside, so it is not overwritten", file.string());
        constexpr int Indent = 1;
        // Bytes that are not UTF-8 become replacement characters; by default dump would throw the
        // library's own exception, which the catch for Error below misses.
        const auto text = nlohmann::json(entries).dump(Indent, ' ', false, nlohmann::json::error_handler_t::replace);
        Files::Write(file, text, Files::WriteMode::Secret);
        savedEntries = entries;
    } catch (const Error&) {
        // Drops every change since the last load or save, not just the latest.
        entries = savedEntries;
        throw;
    }
}
} // namespace Engine
