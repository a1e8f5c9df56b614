#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

/// Which news the player has seen, each under its key with the end of the announcement: the read state of the news
/// popups, and the news whose badge has been raised once. It is kept as compact JSON in a local setting, and forgets
/// an entry 30 days after its announcement ended.
class AnnounceAlready {
public:
    struct Entry {
        std::string announceId;
        /// The end of the announcement, in Unix milliseconds.
        std::int64_t timestamp = 0;
    };

    /// How long after its end an entry is kept.
    static constexpr std::int64_t KeepMilliseconds = 2'592'000'000;

    AnnounceAlready() = default;
    /// Reads the stored text; an empty text, or one that is no such list, gives an empty list.
    explicit AnnounceAlready(std::string_view json);

    bool ContainsAlready(std::string_view key) const;
    /// Appends the entry; a key may be added twice.
    void AddAlready(std::string key, std::int64_t timestamp);
    /// Drops the entries that ended more than 30 days before `now`, then gives the stored text.
    std::string ToJson(std::int64_t now);

    const std::vector<Entry>& Entries() const { return entries; }

private:
    std::vector<Entry> entries;
};

} // namespace Verant::Pomlet
