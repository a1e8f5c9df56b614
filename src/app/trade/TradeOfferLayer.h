#pragma once

#include "app/core/items/TradeDefine.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "app/trade/TradeItemSlots.h"
#include "app/trade/TradeMessageChoice.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class CommissionDataModel;
class Q7Button;
class Q7InputField;
class Q7Toggle;

/// The base of the two screens where the player puts an offer together for a friend, the trade request and the
/// present: the item slots with their plus slot, the friend, the words to send and the fee lines, which both
/// templates name alike. Each screen adds the parent of its slots, its two buttons and its model; every tap goes to
/// its handler, and neither screen closes itself.
class TradeOfferLayer : public AbstractSubLayer {
public:
    /// The player's own words are chosen and nothing is typed.
    bool IsMessageError() const { return message.IsMessageError(); }
    /// Shows the fees of the items on the screen.
    virtual void UpdateTotalPrice() = 0;

    void Describe(Fields& fields) override;

protected:
    /// What an offer is made of when its screen is set up.
    struct Offer {
        /// The parent of the slots.
        Ref<Node> content;
        int maxItemNum = 0;
        Ref<ItemInfoList> items;
        std::vector<TradeDefine::SendMessage> messages;
        /// The most UTF-16 units of the player's own words.
        int characterLimit = 0;
    };

    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason reason) override;

    /// Makes a slot for each entry of the offer, the message choices and the campaign marks of `fees`.
    void SetupOffer(Offer offer, const CommissionDataModel& feeRules);

    /// The friend button.
    virtual void OnTapSelectFriend() = 0;
    /// The close button and the back key, once the screen stands.
    virtual void OnTapClose() = 0;

    Ref<TradeRequestItem> itemPrefab;
    Ref<Q7Button> friendSelectButton;
    Ref<Node> toggleRoot;
    Ref<Q7Toggle> toggle;
    Ref<Q7InputField> msgInputField;
    TradeFriendView friendView;
    TradeFeeLines fees;

    TradeItemSlots slots;
    TradeMessageChoice message;
};

} // namespace Verant::Pomlet
