/*
 * Fills one cell of a food list and decides what its buttons and covers do. Initialize can run
 * again and again as the list reuses the cell, while the callbacks from SetAction stay, so they
 * read the item and effect of the cell at the moment of the tap. The drag handler on the cell gets
 * the same food and the receiver, and asks PlayBalloonIfNeeded back when a drag turns into
 * feeding.
 */
#include "app/care/FoodItem.h"

#include "app/care/FoodListInputHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

void ShowIf(const Ref<Component>& part, bool shown)
{
    if (part)
        part->GetNode().SetActive(shown);
}

} // namespace

REGISTER_COMPONENT(FoodItem);

void FoodItem::Describe(Fields& fields)
{
    DescribeParts(fields, {.noObject = "foodNoObjct",
                           .stockFrame = "foodStockFrame",
                           .stockText = "foodStock",
                           .giveButton = "feedButton",
                           .giveButtonLabel = "feedButtonLabel",
                           .giveButtonImage = "feedButtonImage",
                           .counterImage = "feedCounterImage",
                           .detailButtonImage = "feedDetailButtonImage",
                           .detailButtonIcon = "feedDetailButtonIcon"});
    // These parts may be missing from a cell, so each use tests for null first.
    OPTIONAL_FIELDS(foodListInputHandler, infoDisableButton, feedingDisableButton, countDisableImg, thumbDisableButton);
}

void FoodItem::Initialize(const std::optional<ClientFoodData>& data, Weak<IFoodListInputReceiver> inputController)
{
    const bool food = data && data->itemMst;
    // The add cell counts as a plump-eat one, because there is no master row to ask.
    isPlumpEat = !food || data->itemMst->is_plump_eat();
    isMysteryFeed = food && data->IsMysteryFeed;
    effect = food ? data->effect : nullptr;
    ShowItem(food ? data->itemMst.Get() : nullptr, food ? data->stock : 0, Localize("追加"));
    if (foodListInputHandler) {
        // The receiver is asked for before the next line moves the reference away. With no
        // receiver the handler is switched off, not just left without a target.
        foodListInputHandler->SetEnabled(static_cast<bool>(inputController.Lock()));
        foodListInputHandler->Init(std::move(inputController), Ref<FoodItem>(this), food ? data : std::nullopt);
    }
}

void FoodItem::SetAction(FeedAction feed, DetailAction detail, Callback<> onDisable)
{
    onFeed = std::move(feed);
    // The add cell reports an empty id, on which the food shop opens.
    SetGiveAction({this, [this] { onFeed(itemId, effect); }});
    if (onDisable) {
        for (const Ref<Q7Button>& cover : {infoDisableButton, feedingDisableButton, thumbDisableButton})
            if (cover)
                cover->OnClick(onDisable);
    }
    SetDetailAction(std::move(detail));
}

bool FoodItem::PlayBalloonIfNeeded()
{
    // Infinite stock passes whatever the count says. The drag handler hands the result on as
    // isHaving, so a false also means that the balloon has just been played.
    if (infiniteStoke || itemStock > 0)
        return true;
    PlayBalloon();
    return false;
}

void FoodItem::ActivateGrayOut(bool grayOut)
{
    // The buttons look off, and a cover over each takes their taps meanwhile; what else holds them off still does.
    const auto cover = [](const Ref<Q7Button>& button) { return button ? &button->GetNode() : nullptr; };
    giveOff.Set(*giveButton, GreyedOut, grayOut, OffTap::TellsWhy, cover(feedingDisableButton));
    if (detailButton)
        detailOff.Set(*detailButton, GreyedOut, grayOut, OffTap::TellsWhy, cover(infoDisableButton));
    iconOff.Set(*iconButton, GreyedOut, grayOut, OffTap::TellsWhy, cover(thumbDisableButton));
    ShowIf(countDisableImg, grayOut);
}

} // namespace Verant::Pomlet
