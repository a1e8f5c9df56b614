#pragma once

#include "app/core/items/TradeDefine.h"
#include "app/friend/FriendRequestPopupLayer.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The thanks to a trade's partner, which go on the partner's board: one of the fixed thank-yous, or, with the last
/// choice, the player's own words of up to 200 characters. It asks and says nothing more; the trade handler sends.
class TradeThankYouMsgPopupLayer final : public FriendRequestPopupLayer {
public:
    /// `onSelect` hears the chosen entry's id and the words: the fixed text, or the player's own with the last entry.
    /// `onError` hears what to tell the player when yes is tapped with the own words blank.
    void SetUp(const std::string& message, const OnSelect& onSelect, Callback<> onCancel,
               Callback<void(const std::string&)> onError, const std::vector<TradeDefine::SendMessage>& messages);
};

} // namespace Verant::Pomlet
