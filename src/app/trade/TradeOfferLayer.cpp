/*
 * Joins the parts of an offer screen: it binds their fields, hands the offer to the slots and the
 * message choice, and sends taps on to the virtual methods of the derived screen. A change in the
 * slots comes back through `onChanged` to UpdateTotalPrice.
 */
#include "app/trade/TradeOfferLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

namespace {

/// Creatures and voices keep quiet while the player writes.
const std::vector<Volume::Type> MutedSounds{Volume::Type::CharacterSe, Volume::Type::Voice};

} // namespace

void TradeOfferLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(itemPrefab, friendSelectButton, toggleRoot, toggle, msgInputField);
    friendView.Describe(fields);
    fees.Describe(fields);
}

Task<> TradeOfferLayer::OnOpen()
{
    // The item cell and the toggle are templates to copy; the copies are switched on one by one as
    // they are made.
    itemPrefab->SetActive(false);
    toggle->SetActive(false);
    friendSelectButton->SetOnClick(this, [this] { OnTapSelectFriend(); });
    SetMute(true, MutedSounds);
    co_await AbstractSubLayer::OnOpen();
}

Task<> TradeOfferLayer::OnClose(CloseMode mode)
{
    // Uses the same list as OnOpen, so that exactly the sounds muted there are released.
    SetMute(false, MutedSounds);
    co_await AbstractSubLayer::OnClose(mode);
}

void TradeOfferLayer::OnBack(BackReason)
{
    // The handler decides whether the edits may go.
    if (IsTransitionFinished())
        OnTapClose();
}

void TradeOfferLayer::SetupOffer(Offer offer, const CommissionDataModel& feeRules)
{
    // Init has to come before ShowList, which makes its slots from the prefab and parent stored
    // here. `offer.items` is passed without a move because ShowList needs it again.
    slots.Init({.owner = this,
                .content = std::move(offer.content),
                .prefab = itemPrefab,
                .maxItemNum = offer.maxItemNum,
                .onChanged = {this, [this] { UpdateTotalPrice(); }}},
               offer.items);
    slots.ShowList(offer.items);
    message.Setup({.owner = this,
                   .toggleRoot = toggleRoot,
                   .toggle = toggle,
                   .msgInputField = msgInputField,
                   .characterLimit = offer.characterLimit},
                  std::move(offer.messages));
    // Sets only the marks and which fee line shows; the totals come from UpdateTotalPrice, which
    // is not called here.
    fees.ShowCampaign(feeRules);
}

} // namespace Verant::Pomlet
