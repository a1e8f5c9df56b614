#include "app/care/FoodItem.h"

#include "app/care/FoodListInputHandler.h"
#include "app/core/extensions/AnimatorExtension.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"

#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr int ShownStockLimit = 99;

void ShowIf(const Ref<Node>& part, bool shown)
{
    if (part)
        part->SetActive(shown);
}

void ShowIf(const Ref<Component>& part, bool shown)
{
    if (part)
        part->GetNode().SetActive(shown);
}

} // namespace

REGISTER_COMPONENT(FoodItem);

void FoodItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(thumbnailIcon, foodNoObjct, foodStock, iconButton, feedButton, feedButtonLabel, disabledObject);
    OPTIONAL_FIELDS(foodListInputHandler, thumbnailFrame, foodStockFrame, detailButton, balloonAnimator, balloonParent,
                    balloonAnchor, infoDisableButton, feedingDisableButton, countDisableImg, thumbDisableButton,
                    feedButtonImage, feedCounterImage, feedDetailButtonImage, feedDetailButtonIcon);
}

void FoodItem::SetSkin(const PomletSkinSetting& skin)
{
    for (const auto& [part, color] : {std::pair{&feedButtonImage, skin.baseColor},
                                      {&feedDetailButtonImage, skin.baseColor},
                                      {&feedCounterImage, skin.bgColor},
                                      {&feedDetailButtonIcon, skin.bgColor}})
        if (*part)
            (*part)->SetColor(color);
    feedButtonLabel->SetColor(skin.bgColor);
    foodStock->SetColor(skin.textColor);
}

void FoodItem::Initialize(const std::optional<ClientFoodData>& data, Weak<IFoodListInputReceiver> inputController)
{
    const bool food = data && data->itemMst;
    itemId = food ? data->itemMst->id() : std::string();
    infiniteStoke = food && data->itemMst->infinite_stock();
    isPlumpEat = !food || data->itemMst->is_plump_eat();
    isMysteryFeed = food && data->IsMysteryFeed;
    effect = food ? data->effect : nullptr;
    if (detailButton) {
        detailButton->SetInteractable(food);
        detailButton->GetNode().SetActive(food);
    }
    ShowIf(foodStockFrame, food);
    iconButton->SetInteractable(food);
    feedButtonLabel->SetText(food ? Localize("あげる") : Localize("追加"));
    foodNoObjct->SetActive(!food);
    ShowIf(thumbnailFrame, food);
    thumbnailIcon->GetNode().SetActive(food);
    if (food)
        thumbnailIcon->SetItemThumbnailAsync(::item_enum::food, IconSize::S, itemId);
    else
        thumbnailIcon->CancelLoad();

    // A food that never runs out shows so, and can always be given.
    if (infiniteStoke) {
        itemStock = 0;
        foodStock->SetText(Localize("∞"));
        foodStock->SetColor(StockColor);
        ShowDisabled(feedInteractable);
    } else {
        UpdateStock(food ? data->stock : 0);
    }

    if (foodListInputHandler) {
        foodListInputHandler->SetEnabled(static_cast<bool>(inputController.Lock()));
        foodListInputHandler->Init(std::move(inputController), Ref<FoodItem>(this), food ? data : std::nullopt);
    }
}

void FoodItem::UpdateStock(int stock)
{
    if (infiniteStoke)
        return;
    itemStock = stock;
    ShowStockCount(*foodStock, stock);
    ShowDisabled(feedInteractable);
}

void FoodItem::ShowStockCount(Text& text, int stock)
{
    text.SetColor(stock != 0 ? StockColor : EmptyStockColor);
    text.SetText(stock > ShownStockLimit ? std::string("99+") : std::to_string(stock));
}

void FoodItem::SetAction(FeedAction feed, DetailAction detail, Callback<> onDisable)
{
    onFeed = std::move(feed);
    iconButton->OnClick(this, [this] { Feed(); });
    feedButton->OnClick(this, [this] { Feed(); });
    if (onDisable) {
        for (const Ref<Q7Button>& cover : {infoDisableButton, feedingDisableButton, thumbDisableButton})
            if (cover)
                cover->OnClick(onDisable);
    }
    if (detail && detailButton)
        detailButton->OnClick(this, [this, detail] { detail(itemId); });
}

void FoodItem::Feed()
{
    if (HasFood() && !infiniteStoke && itemStock < 1) {
        PlayBalloon();
        return;
    }
    // The add cell reports an empty id, on which the food shop opens.
    onFeed(itemId, effect);
}

void FoodItem::PlayBalloon()
{
    PlayCellBalloon(balloonAnimator, balloonAnchor, balloonParent);
}

void FoodItem::PlayCellBalloon(const Ref<Animator>& balloonAnimator, const Ref<Node>& balloonAnchor,
                               const Ref<Node>& balloonParent)
{
    if (!balloonAnimator)
        return;
    Node& balloon = balloonAnimator->GetNode();
    if (balloon.IsActiveSelf() && !AnimatorExtension::IsEnd(balloonAnimator))
        return;
    balloon.SetActive(true);
    const Weak<Animator> shown = balloonAnimator;
    const Weak<Node> anchor = balloonAnchor;
    const Callback<> putBack{balloonAnimator, [shown, anchor] {
                                 const Ref<Animator> ended = shown.Lock();
                                 if (!ended)
                                     return;
                                 ended->GetNode().SetActive(false);
                                 if (const Ref<Node> home = anchor.Lock())
                                     ended->GetNode().SetParent(home, Keep::Local);
                             }};
    AnimatorExtension::Play(balloonAnimator, "Open", 0, {}, putBack);
    if (balloonAnchor && balloonParent) {
        const Vec3 at = balloonAnchor->WorldPosition();
        balloon.SetParent(balloonParent, Keep::World);
        balloon.SetWorldPosition(at);
        balloon.SetLocalScale(Vec3(1));
    }
}

bool FoodItem::PlayBalloonIfNeeded()
{
    if (infiniteStoke || itemStock > 0)
        return true;
    PlayBalloon();
    return false;
}

void FoodItem::ActivateGrayOut(bool grayOut)
{
    ShowIf(infoDisableButton, grayOut);
    ShowIf(feedingDisableButton, grayOut);
    ShowIf(thumbDisableButton, grayOut);
    ShowIf(countDisableImg, grayOut);
}

void FoodItem::SetFeedButtonInteractable(bool interactable)
{
    feedInteractable = interactable;
    iconButton->SetInteractable(interactable && HasFood());
    feedButton->SetInteractable(interactable);
    ShowDisabled(interactable);
}

void FoodItem::ShowDisabled(bool interactable)
{
    const bool givable = infiniteStoke || itemStock > 0;
    disabledObject->SetActive(HasFood() && (!interactable || !givable));
}

} // namespace Verant::Pomlet
