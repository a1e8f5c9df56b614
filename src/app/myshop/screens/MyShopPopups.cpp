/*
 * Drives three dialogs around a shop: a confirmation for one item, a menu for visiting other shops
 * and a yes/no question. Each takes its callbacks through Setup, and taps only pass the choice on
 * to them. The item confirmation keeps its type and price as state that Setup writes, OnYes reads
 * and ToPriceChangeConfirm rewrites while the layer stays open.
 */
#include "app/myshop/screens/MyShopPopups.h"

#include "app/ui/items/ItemCell.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(MyShopItemConfirmLayer);
REGISTER_COMPONENT(MyShopVisitMenuLayer);
REGISTER_COMPONENT(MyShopCancelPopupLayer);

namespace {

// Adds the unit for the two sale texts, so 500 becomes 500GP. The purchase and price change texts
// take the bare number.
std::string Gp(int price)
{
    return FormatGrouped(price) + "GP";
}

} // namespace

void MyShopItemConfirmLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(sellConfirmText, removeSellingItemConfirmText, removeSoldOutItemConfirmText, buyConfirmText,
           priceChangedConfirmText, sellingPriceInfoParent, sellPriceText, profitPriceText, buyInfoParent, buyPriceText,
           priceChangedInfoParent, priceChangedBeforeText, priceChangedAfterText, itemNameText, itemCell, yesButton,
           noButton);
}

void MyShopItemConfirmLayer::Setup(const ::master::ClientItemMst& master, Callback<void(bool)> select, ConfirmType type,
                                   int price, int profitPrice, Callback<void(int)> buy)
{
    // Kept for OnYes, which hands this amount to onBuy: a purchase set up at 1200 is confirmed at
    // 1200.
    sellPrice = price;
    currentConfirmType = type;
    onSelect = std::move(select);
    onBuy = std::move(buy);
    // Every question and price block is set on or off from the type, so nothing of an earlier type
    // stays visible. With None they are all hidden.
    sellConfirmText->GetNode().SetActive(type == ConfirmType::Sell);
    sellingPriceInfoParent->SetActive(type == ConfirmType::Sell);
    removeSellingItemConfirmText->GetNode().SetActive(type == ConfirmType::RemoveSelling);
    removeSoldOutItemConfirmText->GetNode().SetActive(type == ConfirmType::RemoveSoldOut);
    buyConfirmText->GetNode().SetActive(type == ConfirmType::Buy);
    buyInfoParent->SetActive(type == ConfirmType::Buy);
    priceChangedConfirmText->GetNode().SetActive(type == ConfirmType::PriceChange);
    priceChangedInfoParent->SetActive(type == ConfirmType::PriceChange);
    if (type == ConfirmType::Buy)
        buyPriceText->SetText(FormatGrouped(price));
    // The profit is read for a sale only; other types may pass any value.
    if (type == ConfirmType::Sell) {
        sellPriceText->SetText(Gp(price));
        profitPriceText->SetText(Gp(profitPrice));
    }
    itemNameText->SetText(master.name());
    itemCell->Setup(master, {}, {.thumbnailSize = IconSize::L});
    yesButton->SetOnClick(this, [this] { OnYes(); });
    // No only closes: onSelect is never called with false, so a caller that must react to a
    // refusal can't wait for it here.
    noButton->SetOnClick(this, [this] { Close(); });
}

void MyShopItemConfirmLayer::OnYes()
{
    if (currentConfirmType == ConfirmType::Buy || currentConfirmType == ConfirmType::PriceChange) {
        // The handler closes it after the purchase, or asks again about a new price.
        if (onBuy)
            onBuy(sellPrice);
        return;
    }
    // Copied before closing, so that the call afterwards needs no member of the layer.
    const auto select = onSelect;
    Close();
    if (select)
        select(true);
}

// Switches the open dialog over without a new Setup, so the item, the buttons and onBuy stay as
// they were.
void MyShopItemConfirmLayer::ToPriceChangeConfirm(int beforePrice, int afterPrice)
{
    currentConfirmType = ConfirmType::PriceChange;
    priceChangedBeforeText->SetText(FormatGrouped(beforePrice));
    priceChangedAfterText->SetText(FormatGrouped(afterPrice));
    priceChangedInfoParent->SetActive(true);
    priceChangedConfirmText->GetNode().SetActive(true);
    buyInfoParent->SetActive(false);
    buyConfirmText->GetNode().SetActive(false);
    // The next yes passes this on. After a change from 1000 to 1200, onBuy gets 1200; with the old
    // value kept it would offer 1000 again.
    sellPrice = afterPrice;
}

void MyShopVisitMenuLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, closeButton, visitRandomButton, visitFriendButton, visitFavoriteButton, openFriendListButton,
           tapBlockObject);
}

void MyShopVisitMenuLayer::Setup(Callback<void(Pot::VisitType)> visit, Callback<> friendList)
{
    onVisit = std::move(visit);
    onOpenFriendList = std::move(friendList);
}

Task<> MyShopVisitMenuLayer::OnOpen()
{
    SafeAreaExpansionBottom(*RectTransform::Of(*bg));
    // The buttons are wired before the base opening is awaited, so they don't depend on its end.
    closeButton->SetOnClick(this, [this] { Close(); });
    visitRandomButton->SetOnClick(this, [this] { OnButtonTapped(Pot::VisitType::MyShopRandom); });
    visitFriendButton->SetOnClick(this, [this] { OnButtonTapped(Pot::VisitType::MyShopFriend); });
    visitFavoriteButton->SetOnClick(this, [this] { OnButtonTapped(Pot::VisitType::MyShopFavorite); });
    // Unlike the visits, this one leaves the tap block alone.
    openFriendListButton->SetOnClick(this, [this] {
        if (onOpenFriendList)
            onOpenFriendList();
    });
    co_await AbstractSubLayer::OnOpen();
}

void MyShopVisitMenuLayer::OnButtonTapped(Pot::VisitType type)
{
    // Raised before the handler runs, so a handler that lifts it at once has the last word.
    SwitchTapBlock(true);
    if (onVisit)
        onVisit(type);
}

void MyShopVisitMenuLayer::SwitchTapBlock(bool enable)
{
    tapBlockObject->SetActive(enable);
}

void MyShopCancelPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(yesButton, noButton);
}

void MyShopCancelPopupLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    // The callback is looked up at the tap, so Setup may come before or after this.
    yesButton->SetOnClick(this, [this] {
        if (onSelect)
            onSelect(true);
    });
    noButton->SetOnClick(this, [this] { Close(); });
}

void MyShopCancelPopupLayer::Setup(Callback<void(bool)> select)
{
    onSelect = std::move(select);
}

} // namespace Verant::Pomlet
