#pragma once

#include "app/Prelude.h"
#include "engine/core/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace master {
class EventSkinSetting;
} // namespace master

namespace Verant::Pomlet {

/// The server's feature switches.
struct EnableData {
    /// Players may send presents and trade.
    bool Present = false;
};

/// When quests and missions open.
struct QuestSettingData {
    int OpenLevel = 0;
    std::int64_t missionStartTime = 0;

    bool EnableMission() const;
};

/// The price of a draw that is paid in dd.
struct GachaData {
    int VereraPrice = 0;
};

/// The music, effect and pictures that an event puts in place of the island's usual ones.
class SkinData {
public:
    explicit SkinData(Ref<const ::master::EventSkinSetting> group) : setting(std::move(group)) {}

    /// The island's own watering effect, for when no event replaces it.
    static constexpr std::string_view WataringEffectPath = "Effect/wataringEFF";

    /// Whether the event is on. Both ends of its period are excluded.
    bool InPeriod() const;

    // What to use now: the event's asset, else the usual one. The two pictures have no usual one, and are empty then.
    std::string CurrentPotBgmPath() const;
    std::string CurrentWaterEffectPath() const;
    std::string CurrentFooterImagePath() const;
    std::string CurrentMainMenuImagePath() const;

private:
    std::string Current(const std::string& eventPath, std::string usualPath = {}) const;

    Ref<const ::master::EventSkinSetting> setting;
};

/// The ids and limits of the stores.
struct StoreSettingData {
    /// In the device's time zone.
    DateTime SecondaryCurrencyStoreStartTime;
    std::string DefaultSecondaryCurrencyStoreId;
    std::string FeedStoreId;
    int MaxQtyPerSku = 0;
    std::string VoxItemShopStoreId;
    std::string SupportersItemShopStoreId;
};

/// Colour codes for controls that the server styles.
struct UIColorData {
    struct Pair {
        std::string active;
        std::string inactive;
    };

    Pair bgColor;
    Pair textColor;
};

/// The price of one more cage, in GP.
struct PomletStorageData {
    int openSlotPrice = 0;
};

} // namespace Verant::Pomlet
