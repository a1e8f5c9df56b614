#pragma once

#include "app/Prelude.h"
#include "app/core/items/GivingLevel.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace master {
class TradeSetting;
} // namespace master

namespace Verant::Pomlet {

/// The constants of trades between friends, and the prefill with which the rest of the game opens a request.
struct TradeDefine {
    /// The six layouts of the trade confirm screen, by the trade's state and the player's side.
    enum class ConfirmType : std::int32_t {
        /// The player sent the request and waits for the answer.
        ReplyWait = 0,
        /// The player received the request and answers it now.
        Reply = 1,
        /// The player answered and waits for the sender.
        CompWait = 2,
        /// The player sent the request, it was answered, and the player completes or cancels it now.
        Comp = 3,
        CompLog = 4,
        CancelLog = 5,
    };

    static constexpr int GivingLevel = ItemGivingLevel;

    /// The fixed messages of a request and of an answer, in the order in which they are offered.
    static constexpr std::array<std::string_view, 3> TradePickupMessageIdList{
        "TradeMessageExample0", "TradeMessageExample1", "TradeMessageExample2"};
    /// The fixed messages of a thank-you.
    static constexpr std::array<std::string_view, 3> ThankYouPickupMessageIdList{
        "TradeThankYouMessage0", "TradeThankYouMessage1", "TradeThankYouMessage2"};

    /// A fixed message of the trade setting.
    struct SendMessage {
        std::string apMessageId;
        std::string message;
    };

    /// The fixed messages of `ids` that the trade setting holds, in the order of `ids`: for each id its first entry;
    /// an id without one is left out. On the screens the last entry stands for the player's own words.
    static std::vector<SendMessage> PickupMessages(const ::master::TradeSetting& setting,
                                                   const std::array<std::string_view, 3>& ids);

    /// What a new request starts with: a friend, items, both or neither.
    struct TradeRequestSetting {
        using ItemCounts = std::vector<std::pair<std::string, int>>;

        TradeRequestSetting() = default;
        explicit TradeRequestSetting(ItemCounts itemIdList) : ItemIdList(std::move(itemIdList)) {}
        TradeRequestSetting(std::string friendMycode, std::string friendName, std::string vizirivThumUrl,
                            ItemCounts itemIdList = {})
            : ItemIdList(std::move(itemIdList)),
              FriendMycode(std::move(friendMycode)),
              FriendName(std::move(friendName)),
              VizirivThumUrl(std::move(vizirivThumUrl))
        {}

        /// Items and counts to put into the request at once, in order.
        ItemCounts ItemIdList;
        /// Empty while no friend is chosen.
        std::string FriendMycode;
        std::string FriendName;
        std::string VizirivThumUrl;
    };
};

} // namespace Verant::Pomlet
