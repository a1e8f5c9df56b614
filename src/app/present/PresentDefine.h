#pragma once

#include "app/Prelude.h"

#include <string>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

/// The constants of presents to friends, and the prefill with which the rest of the game opens the present screen.
struct PresentDefine {
    /// The most distinct items of one present.
    static constexpr int MAX_ITEMNUM = 8;
    /// The most UTF-16 units of the player's own words, as the server takes them.
    static constexpr int MessageMaxChar = 100;

    /// What the present screen starts with: a friend, items, both or neither.
    struct PresentSetting {
        using ItemCounts = std::vector<std::pair<std::string, int>>;

        PresentSetting() = default;
        explicit PresentSetting(ItemCounts itemIdList) : ItemIdList(std::move(itemIdList)) {}
        PresentSetting(std::string friendMycode, std::string friendName, std::string friendThumUrl,
                       ItemCounts itemIdList = {})
            : ItemIdList(std::move(itemIdList)),
              FriendMycode(std::move(friendMycode)),
              FriendName(std::move(friendName)),
              FriendThumUrl(std::move(friendThumUrl))
        {}

        /// Items and counts to put into the present at once, in order.
        ItemCounts ItemIdList;
        /// Empty while no friend is chosen.
        std::string FriendMycode;
        /// The friend's own words: shown as typed.
        std::string FriendName;
        std::string FriendThumUrl;
    };
};

} // namespace Verant::Pomlet
