/*
 * Builds the bottom sheet on which the player chooses how to pay for a gacha draw or confirms
 * buying a lucky bag. The layer clones two templates: a group for each way of paying and, inside
 * it, a button for each choice. A button holds its own callback and turn type, and its click hands
 * the choice back to whoever set up the layer. The tutorial's coin buttons and the lucky bag's
 * button close the sheet before passing the choice on; the others call straight through.
 */
#include "app/gacha/ShopConfirmLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/billing_enum.pb.h"
#include "enum/gacha_enum.pb.h"
#include "gacha/gacha.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopConfirmButton);
REGISTER_COMPONENT(ShopConfirmButtonGroup);
REGISTER_COMPONENT(ShopConfirmLayer);

namespace {

/// The sorting order that lifts the tutorial's button above its grey overlay.
constexpr int TutorialButtonSortingOrder = 21;
/// The list price is per draw; a multi draw is ten.
constexpr int MultiDrawCount = 10;

// Positions in the layer's `sprites` list, which therefore has to be filled in this order.
enum SpriteIndex { PrimaryCoinSprite = 0, SecondaryCoinSprite = 1, TicketSprite = 2 };

bool IsMulti(::gacha_enum::TurnType turnType)
{
    return turnType == ::gacha_enum::MULTI;
}

int PriceOf(const ::gacha::DetailInfo& info, ::gacha_enum::TurnType turnType)
{
    // Whoever adds a turn type must settle both helpers: anything but SINGLE takes the multi price
    // here, while IsMulti accepts MULTI alone.
    return turnType == ::gacha_enum::SINGLE ? info.price() : info.price_multi();
}

/// The turn types offered; a gacha that lists none offers a single draw.
std::vector<::gacha_enum::TurnType> TurnTypesOf(const ::gacha::DetailInfo& info)
{
    std::vector<::gacha_enum::TurnType> turnTypes;
    // A repeated protobuf enum field is iterated as plain ints, hence the cast.
    for (const int turnType : info.turn_types())
        turnTypes.push_back(static_cast<::gacha_enum::TurnType>(turnType));
    if (turnTypes.empty())
        turnTypes.push_back(::gacha_enum::SINGLE);
    return turnTypes;
}

} // namespace

void ShopConfirmButton::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(confirmButton, confirmButtonCanvas, turnCountLabel, buttonLabel, priceIcon, priceLabel, originLabel,
           discountLable, discountArraw, discountBadge, freeBadge, multiGachaRibbonObject, partitionObject);
}

void ShopConfirmButton::OnCreate()
{
    UiComponent::OnCreate();
    // Tickets and lucky bags set `onSelect`, coin draws set `onSelectTurnType`. The first wins,
    // and the coin setups do not clear it, so a button once set up for a ticket must not be reused
    // for coins. The layer clones a fresh button for each choice.
    confirmButton->OnClick(this, [this] {
        if (onSelect)
            onSelect();
        else if (onSelectTurnType)
            onSelectTurnType(currentTurnType);
    });
}

void ShopConfirmButton::SetMethodLabel(::billing_enum::CurrencyType category)
{
    std::string method;
    if (category == ::billing_enum::primary_coin)
        method = "GP";
    else if (category == ::billing_enum::secondary_coin)
        method = Localize("verera"); // dd, as the header calls it, outside Japanese.
    buttonLabel->SetText(Localize("<size=33>{0}</size>\nでまわす", method));
}

void ShopConfirmButton::Setup(::billing_enum::CurrencyType category, ::gacha_enum::TurnType turnType, int originalPrice,
                              int price, bool isDiscount, bool isFree, bool enablePartition, Ref<Sprite> iconSprite,
                              TurnTypeSelect select)
{
    currentTurnType = turnType;
    onSelectTurnType = std::move(select);
    SetMethodLabel(category);
    SetupInternal(std::to_string(price), turnType, originalPrice, price, isDiscount, isFree, enablePartition,
                  std::move(iconSprite));
}

void ShopConfirmButton::SetupTutorial(::billing_enum::CurrencyType category, ::gacha_enum::TurnType turnType, int price,
                                      Ref<Sprite> iconSprite, TurnTypeSelect select)
{
    currentTurnType = turnType;
    onSelectTurnType = std::move(select);
    SetMethodLabel(category);
    SetupTutorialInternal(std::to_string(price), turnType, std::move(iconSprite));
}

void ShopConfirmButton::SetupForTicket(int originalPrice, int price, Ref<Sprite> iconSprite, Callback<> select)
{
    onSelect = std::move(select);
    // Counting a ticket as a single draw makes SetupInternal label it as one draw, without the
    // multi ribbon.
    currentTurnType = ::gacha_enum::SINGLE;
    // With the discount flag off, the list price is passed along but not displayed; the label
    // shows the counted ticket text instead of a bare number.
    SetupInternal(Localize("{0}枚", price), currentTurnType, originalPrice, price, false, false, false,
                  std::move(iconSprite));
    buttonLabel->SetText(Localize("<size=33>ガチャチケ</size>\nでまわす"));
}

void ShopConfirmButton::SetupForLuckyBag(int originalPrice, int price, bool isDiscount, bool isFree,
                                         Ref<Sprite> iconSprite, Callback<> select)
{
    onSelect = std::move(select);
    // A bag counts as a single draw, so SetupInternal does not multiply its list price by ten.
    currentTurnType = ::gacha_enum::SINGLE;
    SetupInternal(std::to_string(price), currentTurnType, originalPrice, price, isDiscount, isFree, false,
                  std::move(iconSprite));
    buttonLabel->SetText(Localize("<size=33>GP</size>\nで購入する"));
}

// Shared by the coin, ticket and lucky bag setups. `priceText` is displayed only without a
// discount, which lets a ticket show a unit; with a discount the number in `price` is displayed
// beside the list price. The text on `buttonLabel` is left to the callers.
void ShopConfirmButton::SetupInternal(const std::string& priceText, ::gacha_enum::TurnType turnType, int originalPrice,
                                      int price, bool isDiscount, bool isFree, bool enablePartition,
                                      Ref<Sprite> iconSprite)
{
    // The template is switched off in OnOpen, so a copy of it has to be switched on.
    SetActive(true);
    turnCountLabel->SetText(IsMulti(turnType) ? Localize("10回") : Localize("1回"));
    // Free wins over discount for the badge only. The price labels still follow `isDiscount`, so a
    // discounted draw at price 0 shows the free badge with its list price beside 0.
    discountBadge->SetActive(isDiscount && !isFree);
    freeBadge->SetActive(isFree);
    multiGachaRibbonObject->SetActive(IsMulti(turnType));
    partitionObject->SetActive(enablePartition);
    priceLabel->SetActive(!isDiscount);
    originLabel->SetActive(isDiscount);
    discountLable->SetActive(isDiscount);
    discountArraw->SetActive(isDiscount);
    if (isDiscount) {
        // Held in 64 bits: a list price near the 32-bit limit times ten must not wrap.
        const std::int64_t listPrice =
            static_cast<std::int64_t>(originalPrice) * (IsMulti(turnType) ? MultiDrawCount : 1);
        // With a list price of 300 and a price of 2700, a multi draw shows 3000 beside 2700; a
        // discounted single draw would show 300 as its list price.
        originLabel->SetText(std::to_string(listPrice));
        discountLable->SetText(std::to_string(price));
    } else {
        priceLabel->SetText(priceText);
    }
    priceIcon->SetSprite(std::move(iconSprite));
}

// Sets every badge and label itself, as it does not go through SetupInternal. The multi draw is
// presented as free, ignoring `priceText`, and is lifted above the overlay; any other draw shows
// its real price and cannot be pressed. The 0 is display only: no price is passed on with the
// choice.
void ShopConfirmButton::SetupTutorialInternal(const std::string& priceText, ::gacha_enum::TurnType turnType,
                                              Ref<Sprite> iconSprite)
{
    SetActive(true);
    turnCountLabel->SetText(IsMulti(turnType) ? Localize("10回") : Localize("1回"));
    discountBadge->SetActive(false);
    originLabel->SetActive(false);
    discountLable->SetActive(false);
    discountArraw->SetActive(false);
    partitionObject->SetActive(true);
    priceLabel->SetActive(true);
    const bool multi = IsMulti(turnType);
    multiGachaRibbonObject->SetActive(multi);
    freeBadge->SetActive(multi);
    if (multi) {
        priceLabel->SetText("0");
        confirmButtonCanvas->SetOverrideSorting(true);
        confirmButtonCanvas->SetSortingOrder(TutorialButtonSortingOrder);
    } else {
        priceLabel->SetText(priceText);
        confirmButton->SetInteractable(false);
    }
    priceIcon->SetSprite(std::move(iconSprite));
}

void ShopConfirmButtonGroup::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(icon);
}

void ShopConfirmButtonGroup::Setup(Ref<Sprite> sprite)
{
    // A group is also cloned from a template that OnOpen switches off.
    SetActive(true);
    icon->SetSprite(std::move(sprite));
}

void ShopConfirmLayer::Describe(Fields& fields)
{
    BottomSheetLayer::Describe(fields);
    FIELDS(gray, closeButton, confirmLabel, subLabel, buttonArea, groupTemplate, buttonTemplate, sprites, gachaTypeIcon,
           gachaTypeSpriteHolder);
}

Task<> ShopConfirmLayer::OnOpen()
{
    // The templates serve only as patterns for cloning, so they must not be seen themselves.
    groupTemplate->SetActive(false);
    buttonTemplate->SetActive(false);
    // The footer is looked up by name and may be absent, while `gray` is a described field and is
    // used without a check.
    if (const Ref<Node> footer = GetNode().Find("footer_bg"))
        SafeAreaExpansionBottom(*footer->Get<RectTransform>());
    SafeAreaExpansionBottom(*gray->Get<RectTransform>());
    // Attached before the base class's opening is awaited, so the button already works while that
    // runs.
    closeButton->OnClick(this, [this] { Close(); });
    co_await BottomSheetLayer::OnOpen();
}

Task<> ShopConfirmLayer::OnClose(CloseMode mode)
{
    // A forced close does not notify the caller. The callback is checked because only Setup stores
    // one; the tutorial and lucky bag setups do not.
    if (mode != CloseMode::Force && onClose)
        onClose();
    co_await BottomSheetLayer::OnClose(mode);
}

Vec2 ShopConfirmLayer::TutorialArrowPosition() const
{
    // There is no target until SetupTutorial has met a multi draw, so the caller gets a default
    // position before that, or when the gacha offers none.
    if (!tutorialTargetButton)
        return {};
    const Vec3 position = tutorialTargetButton->GetNode().WorldPosition();
    return {position.x, position.y};
}

Ref<Sprite> ShopConfirmLayer::GetCategoryIcon(::billing_enum::CurrencyType category) const
{
    // A list shorter than the index gives a null sprite instead of a read past its end.
    const auto at = [this](SpriteIndex index) { return index < std::ssize(sprites) ? sprites[index] : nullptr; };
    if (category == ::billing_enum::primary_coin)
        return at(PrimaryCoinSprite);
    if (category == ::billing_enum::secondary_coin)
        return at(SecondaryCoinSprite);
    return nullptr;
}

Ref<Sprite> ShopConfirmLayer::GetTicketIcon() const
{
    return TicketSprite < std::ssize(sprites) ? sprites[TicketSprite] : nullptr;
}

void ShopConfirmLayer::SetConfirmLabel(const std::string& themeName, int gachaType)
{
    gachaTypeIcon->SetSprite(gachaTypeSpriteHolder->Get(static_cast<::gacha_enum::GachaType>(gachaType)));
    // Only types outside those listed use the theme's name in the title; the four mixed types
    // share one.
    switch (gachaType) {
    case ::gacha_enum::FASHION:
        confirmLabel->SetText(Localize("ホムファッションガチャ"));
        break;
    case ::gacha_enum::ISLAND:
        confirmLabel->SetText(Localize("アイランドガチャ"));
        break;
    case ::gacha_enum::POMLET_FASHION:
        confirmLabel->SetText(Localize("ポムレットアクセガチャ"));
        break;
    case ::gacha_enum::ISLAND_AND_FASHION:
    case ::gacha_enum::ISLAND_AND_POMLET_FASHION:
    case ::gacha_enum::FASHION_AND_POMLET_FASHION:
    case ::gacha_enum::ALL:
        confirmLabel->SetText(Localize("MIXガチャ"));
        break;
    default:
        confirmLabel->SetText(Localize("{0}ガチャ", themeName)); // "Seaside Holiday Gacha", with its space
        break;
    }
}

void ShopConfirmLayer::SetTicket(const ::gacha::DetailInfo& info, int, Callback<> onSelectTicket)
{
    // A gacha that takes no tickets gets no ticket row, and its ticket callback is dropped.
    if (!info.use_ticket())
        return;
    const Ref<ShopConfirmButtonGroup> row = Instantiate(groupTemplate, buttonArea);
    row->Setup(GetTicketIcon());
    const Ref<ShopConfirmButton> button = Instantiate(buttonTemplate, Ref<Node>(&row->GetNode()));
    // The ticket price is fixed at one, whatever the gacha's coin prices are.
    button->SetupForTicket(info.origin_price(), 1, GetTicketIcon(), std::move(onSelectTicket));
}

Ref<ShopConfirmButtonGroup> ShopConfirmLayer::AddCoinRow(::billing_enum::CurrencyType category)
{
    const Ref<ShopConfirmButtonGroup> row = Instantiate(groupTemplate, buttonArea);
    row->Setup(GetCategoryIcon(category));
    // Returned so that the caller can attach its buttons to this row.
    return row;
}

void ShopConfirmLayer::Setup(::billing_enum::CurrencyType category, const std::string& themeName,
                             const ::gacha::DetailInfo& info, int ticketCount, const TurnTypeSelect& onSelect,
                             Callback<> onSelectTicket, Callback<> close)
{
    onClose = std::move(close);
    // Clearing first lets Setup run again without doubling the rows. The templates must not sit
    // under `buttonArea`, because they are cloned after this.
    buttonArea->DestroyChildren();
    SetConfirmLabel(themeName, info.type());
    // Added before the coin row, so the ticket comes first among the children of `buttonArea`.
    SetTicket(info, ticketCount, std::move(onSelectTicket));
    const Ref<ShopConfirmButtonGroup> row = AddCoinRow(category);
    const Ref<Sprite> icon = GetCategoryIcon(category);
    const std::vector<::gacha_enum::TurnType> turnTypes = TurnTypesOf(info);
    for (const ::gacha_enum::TurnType turnType : turnTypes) {
        const int price = PriceOf(info, turnType);
        const Ref<ShopConfirmButton> button = Instantiate(buttonTemplate, Ref<Node>(&row->GetNode()));
        // A discount rate above 0 marks every button as discounted, while free is judged by each
        // button's own price. The partition goes on all types but the last: with SINGLE and MULTI
        // offered, only SINGLE has it, and a lone type has none.
        button->Setup(category, turnType, info.origin_price(), price, info.discount_rate() > 0, price == 0,
                      turnType != turnTypes.back(), icon, onSelect);
    }
}

void ShopConfirmLayer::SetupTutorial(::billing_enum::CurrencyType category, const std::string& themeName,
                                     const ::gacha::DetailInfo& info, int ticketCount, const TurnTypeSelect& onSelect,
                                     Callback<> onSelectTicket)
{
    isTutorial = true;
    // With closing blocked here and single draws disabled in SetupTutorialInternal, the multi draw
    // is the only coin button left to press.
    closeButton->SetInteractable(false);
    gray->SetActive(true);
    SetConfirmLabel(themeName, info.type());
    SetTicket(info, ticketCount, std::move(onSelectTicket));
    const Ref<ShopConfirmButtonGroup> row = AddCoinRow(category);
    const Ref<Sprite> icon = GetCategoryIcon(category);
    for (const ::gacha_enum::TurnType turnType : TurnTypesOf(info)) {
        const Ref<ShopConfirmButton> button = Instantiate(buttonTemplate, Ref<Node>(&row->GetNode()));
        // `onSelect` is captured by value, since the reference may not outlive this call. Close
        // comes first, so the caller's code runs with the sheet already told to close.
        button->SetupTutorial(category, turnType, PriceOf(info, turnType), icon,
                              {this, [this, onSelect](::gacha_enum::TurnType chosen) {
                                   Close();
                                   onSelect(chosen);
                               }});
        // Remembered for TutorialArrowPosition, which points the arrow at this button.
        if (IsMulti(turnType))
            tutorialTargetButton = button;
    }
}

void ShopConfirmLayer::SetupForLuckyBag(const std::string&, const std::string& productName, int price, int originPrice,
                                        int limitCount, int buyCount, Callback<> onExecute)
{
    // The sheet is shared with gacha draws, so the parts a bag has no use for are hidden,
    // including the node that holds the type icon.
    subLabel->SetActive(false);
    gachaTypeIcon->SetActive(false);
    if (const Ref<Node> parent = gachaTypeIcon->GetNode().Parent())
        parent->SetActive(false);
    std::string label = Localize("<b>{0}</b> \nを購入しますか？", productName);
    // A limit of 0 or less adds no line about remaining purchases. With a limit of 5 and 2 already
    // bought, the label says 3 more can be bought.
    if (limitCount > 0)
        label += Localize("\n<size=28><color=#ff8c00>※あと{0}回購入できます</color></size>", limitCount - buyCount);
    confirmLabel->SetText(label);
    const Ref<ShopConfirmButtonGroup> row = Instantiate(groupTemplate, buttonArea);
    row->Setup(GetCategoryIcon(::billing_enum::primary_coin));
    const Ref<ShopConfirmButton> button = Instantiate(buttonTemplate, Ref<Node>(&row->GetNode()));
    // A bag has no discount rate here, so a price that differs from the original counts as a
    // discount. An original of 1000 sold at 800 shows both numbers; sold at 0 it shows 1000 beside
    // 0 with the free badge; equal prices show one plain number.
    button->SetupForLuckyBag(originPrice, price, price != originPrice, price == 0,
                             GetCategoryIcon(::billing_enum::primary_coin), {this, [this, onExecute] {
                                                                                 Close();
                                                                                 onExecute();
                                                                             }});
}

} // namespace Verant::Pomlet
