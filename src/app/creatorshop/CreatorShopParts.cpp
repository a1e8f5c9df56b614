#include "app/creatorshop/CreatorShopParts.h"

#include "app/creatorshop/CreatorShopColorSettings.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopTabColorModifier);
REGISTER_COMPONENT(StreetShopDiscountPriceView);
REGISTER_COMPONENT(CreatorShopPackBonusView);
REGISTER_COMPONENT(CreatorShopDisplayItemListCell);
REGISTER_COMPONENT(CreatorShopViewBalloon);

void CreatorShopTabColorModifier::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(activeTab, inactiveTab, texts);
}

void CreatorShopTabColorModifier::SetTabColor(const Color& active, const Color& inactive)
{
    activeTab->SetColor(active);
    inactiveTab->SetColor(inactive);
}

void CreatorShopTabColorModifier::SetTextColor(const Color& color)
{
    for (const Ref<Engine::Text>& text : texts)
        text->SetColor(color);
}

void StreetShopDiscountPriceView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(currentPrice, basePrice, discountObjects);
}

void StreetShopDiscountPriceView::SetPrice(const std::string& current, const std::string& base, bool discounted)
{
    currentPrice->SetText(Localize("{0}GP", current));
    currentPrice->SetColor(CreatorShopColorSettings::GetPriceTextColor(discounted));
    basePrice->SetText(Localize("{0}GP", base));
    for (const Ref<Node>& object : discountObjects)
        object->SetActive(discounted);
}

void CreatorShopPackBonusView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(text);
}

void CreatorShopPackBonusView::SetText(int discountPercent)
{
    text->SetText(Localize("エンジョイパック特典{0}％割引", discountPercent));
}

void CreatorShopPackBonusView::Show()
{
    if (!GetNode().IsActiveSelf())
        GetNode().SetActive(true);
}

void CreatorShopPackBonusView::Hide()
{
    GetNode().SetActive(false);
}

void CreatorShopDisplayItemListCell::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(thumbnail, nameText, priceView, newObject, button);
}

void CreatorShopDisplayItemListCell::Init(Callback<void(const DeroverShopItemData&)> click)
{
    onClick = std::move(click);
    button->SetOnClick(this, [this] {
        if (item && onClick)
            onClick(*item);
    });
}

void CreatorShopDisplayItemListCell::Apply(DeroverShopItemRef shown, const std::string& name,
                                           const CreatorShopDetail& detail)
{
    item = std::move(shown);
    const DeroverShopItemData& good = *item;
    productId = good.productId;
    if (shownThumb != good.itemId) {
        shownThumb = good.itemId;
        thumbnail->SetItemThumbnailAsync(IconSize::L, good.itemId);
    }
    nameText->SetText(good.quantity > 1 ? Format("{0} x{1}", name, good.quantity) : name);
    newObject->SetActive(good.isNew);
    UpdateVipStatus(detail);
}

void CreatorShopDisplayItemListCell::UpdateVipStatus(const CreatorShopDetail& detail)
{
    if (!item)
        return;
    priceView->SetPrice(FormatGrouped(detail.PriceOf(*item)), FormatGrouped(item->price), detail.IsDiscount());
}

void CreatorShopViewBalloon::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(text, bgImages);
    OPTIONAL_FIELDS(creatorName, duration, lowerOffset);
}

void CreatorShopViewBalloon::Paint(const CreatorShopColorSettings& colors, Engine::Text& text, Engine::Text* name,
                                   const std::vector<Ref<Engine::Graphic>>& backgrounds)
{
    const auto& balloon = colors.Balloon();
    text.SetColor(balloon.Text);
    if (name)
        name->SetColor(balloon.CreatorName);
    // Each background keeps its own opacity.
    for (const Ref<Engine::Graphic>& background : backgrounds)
        background->SetColor(balloon.Background.WithAlpha(background->GetColor().a));
}

void CreatorShopViewBalloon::Init(const CreatorShopDetail& detail)
{
    texts.clear();
    // One text for each situation; the first of a doubled one wins.
    for (const auto& balloon : detail.ShopView().balloon_list())
        texts.emplace(static_cast<int>(balloon.display_situation()), balloon.text());
    Paint(detail.ColorSettings(), *text, creatorName ? creatorName.Get() : nullptr, bgImages);
    if (creatorName)
        creatorName->SetText(OthersText(detail.Owner().name()));
    situation = ::streetstore_enum::DEFAULT;
    text->SetText(OthersText(TextFor(situation)));
    StartAnimation();
}

std::string CreatorShopViewBalloon::TextFor(::streetstore_enum::BalloonDisplaySituation wanted) const
{
    if (const auto found = texts.find(static_cast<int>(wanted)); found != texts.end())
        return found->second;
    const auto fallback = texts.find(static_cast<int>(::streetstore_enum::DEFAULT));
    return fallback == texts.end() ? std::string() : fallback->second;
}

void CreatorShopViewBalloon::UpdateSituation(::streetstore_enum::BalloonDisplaySituation wanted)
{
    situation = wanted;
    text->SetText(OthersText(TextFor(situation)));
    StartAnimation();
}

void CreatorShopViewBalloon::SetPositionFor(bool isVip)
{
    if (!defaultPosition)
        defaultPosition = Vec3(Rectangle().AnchoredPosition(), 0);
    const Vec3 place = isVip ? *defaultPosition : *defaultPosition + lowerOffset;
    Rectangle().SetAnchoredPosition({place.x, place.y});
}

void CreatorShopViewBalloon::StartAnimation()
{
    const Ref<Engine::CanvasGroup> group = Engine::CanvasGroup::Of(GetNode());
    Tweens::Kill(&GetNode());
    Tweens::Kill(group.Get());
    group->SetAlpha(0);
    Tweens::FadeGroup(GetNode(), 1, duration, Ease::OutSine);
    GetNode().SetLocalScale({0, 0, 1});
    Tweens::Scale(GetNode(), Vec3{1, 1, 1}, duration, Ease::OutBack);
}

} // namespace Verant::Pomlet
