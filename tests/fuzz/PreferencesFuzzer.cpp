// Preferences are read back from the player's disk, where any program or a failing disk may have changed them: the
// store's file, and the encrypted values in it. The first byte of the input picks the reader.

#include "engine/core/Files.h"
#include "engine/core/KeyValueStore.h"
#include "framework/data/DataSerializer.h"
#include "framework/data/Encryptor.h"
#include "fuzz/Fuzz.h"

#include <fstream>
#include <unistd.h>

using namespace Engine;
using namespace Trellis;

namespace {

enum class Season { Spring, Summer, Autumn, Winter };

/// A setting of the shapes the game stores.
struct Setting {
    std::int32_t count = 0;
    std::string name;
    Season season = Season::Spring;
    std::optional<std::int64_t> since;
    std::vector<float> levels;
    OrderedMap<std::string, bool> flags;

    void Members(auto&& member)
    {
        member("count", count);
        member("name", name);
        member("season", season);
        member("since", since);
        member("levels", levels);
        member("flags", flags);
    }
};

void ReadValues(std::string_view bytes)
{
    Fuzz::Rejecting([&] { DataSerializer::Deserialize<bool>(bytes); });
    Fuzz::Rejecting([&] { DataSerializer::Deserialize<std::uint64_t>(bytes); });
    Fuzz::Rejecting([&] { DataSerializer::Deserialize<std::string>(bytes); });
    Fuzz::Rejecting([&] { DataSerializer::Deserialize<Season>(bytes); });
    Fuzz::Rejecting([&] { DataSerializer::Deserialize<std::vector<std::string>>(bytes); });
    Fuzz::Rejecting([&] {
        const Setting setting = DataSerializer::Deserialize<Setting>(bytes);
        // What was read writes back as it was read.
        const Setting again = DataSerializer::Deserialize<Setting>(DataSerializer::Serialize(setting));
        Fuzz::Expect(again.name == setting.name && again.count == setting.count && again.season == setting.season,
                     "a setting reads back as it was written");
    });
}

void ReadStore(std::string_view text)
{
    static const Files::Path folder =
        std::filesystem::temp_directory_path() / ("pomlet-fuzz-preferences-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const Files::Path file = folder / "preferences.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    const KeyValueStore store(file);
    Fuzz::Expect(!store.Has("") || store.Get("") == store.Get("", "x"), "a stored value reads back");
    // A damaged file is set aside beside it.
    std::filesystem::remove_all(folder);
}

} // namespace

FUZZ_INPUT(data, size)
{
    if (size == 0)
        return 0;
    const std::string_view rest = Fuzz::Text(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        ReadStore(rest);
        break;
    case 1:
        ReadValues(rest);
        break;
    case 2:
        Fuzz::Rejecting([&] { DataSerializer::DeserializeForString<Setting>(rest); });
        break;
    default:
        Fuzz::Rejecting([&] {
            static const Encryptor encryptor("password", "salt of the store");
            ReadValues(encryptor.DecryptBytes(rest));
        });
    }
    return 0;
}
