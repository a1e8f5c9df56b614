// The item detail popup for an item of a player's shop: listing it, editing or clearing a listing, and buying.

#include "app/ui/items/ItemDetailLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

namespace {

using View = MyShopDefines::ItemDetailViewType;

void ShowIf(const Ref<Q7Button>& button, bool shown)
{
    button->GetNode().SetActive(shown);
}

std::string Gp(int price)
{
    return FormatGrouped(price) + "GP";
}

} // namespace

// Runs the ordinary Setup and then lays the shop's view type over it: buttons and blocks are shown
// or hidden by type, and taps call into the stored myShopParam. quitConfirm is what OnClose runs
// when a sale price has been entered but not listed.
void ItemDetailLayer::SetupMyShop(ItemDetailViewParam param, MyShopItemDetailViewParam shopParam,
                                  Callback<> quitConfirm, bool isHideItemLockButton,
                                  Callback<void(Callback<>)> confirmationItemLockUnset)
{
    showQuitConfirmPopup = std::move(quitConfirm);
    onBackToEdit = shopParam.OnBackToEdit;
    // Before the shop pages are built, which leave out their frame while a price is set.
    myShopViewType = shopParam.ViewType;
    // Moved only now, after the two fields above were copied out of it.
    myShopParam = std::move(shopParam);

    Setup(std::move(param), false, false, {}, false);
    // Setup may have hidden the lock button, as it does at a stock of 0 or for food; the caller's
    // choice has the last word here.
    SetLockButtonShown(!isHideItemLockButton);

    myShopGroup->SetActive(true);
    buttonsParent->SetActive(false);
    pagenationBlock->SetActive(false);
    // These start hidden, so a popup that is set up again carries nothing over from a price edit;
    // Sell gets its confirm button back below.
    for (const auto& hidden : {backToEditButton, confirmChangePriceButton, confirmPriceButton, confirmSellButton})
        ShowIf(hidden, false);
    inputPriceParent->SetActive(false);

    const View type = myShopViewType;
    ShowIf(moveToTopButton, type == View::Edit || type == View::RemoveSoldOut);
    ShowIf(removeSellingItemButton, type == View::Edit);
    ShowIf(changePriceButton, type == View::Edit);
    ShowIf(removeSoldItemButton, type == View::RemoveSoldOut);
    ShowIf(confirmSellButton, type == View::Sell);
    ShowIf(buyButton, type == View::Buy);
    buyInfoParent->SetActive(type == View::Buy);
    moveToTopButton->SetOnClick(this, [this] { MoveToTop().Forget(); });
    removeSellingItemButton->SetOnClick(this, [this] { myShopParam.OnRemoveAnItem(); });
    removeSoldItemButton->SetOnClick(this, [this] { myShopParam.OnRemoveAnItem(); });

    switch (type) {
    case View::Sell:
        // Until the price input has a price.
        SetSwitchedOn(*confirmSellButton, false);
        hideButton->SetActive(true);
        inputPriceParent->SetActive(true);
        currentPriceParent->SetActive(false);
        // The lock is read at the tap, so one released through UpdateItemLock in the meantime
        // leads straight to OnConfirmSell.
        confirmSellButton->SetOnClick(this, [this, unlock = std::move(confirmationItemLockUnset)] {
            // A locked item is listed once the player has released its lock.
            if (viewParam.IsLocked)
                unlock(myShopParam.OnConfirmSell);
            else
                myShopParam.OnConfirmSell();
        });
        break;
    case View::Edit:
        hideButton->SetActive(false);
        currentPriceParent->SetActive(true);
        // The switch back is handed over as a callback, so the price input stays open until that
        // callback is run.
        backToEditButton->SetOnClick(this, [this] { onBackToEdit({this, [this] { EditModeToPriceMode(true); }}); });
        changePriceButton->SetOnClick(this, [this] { EditModeToPriceMode(false); });
        confirmChangePriceButton->SetOnClick(this, [this] {
            myShopParam.OnConfirmChangePrice();
            // Stays off until ActivateConfirmChangePriceButton(true), so a second tap does not
            // confirm the same price again.
            SetSwitchedOn(*confirmChangePriceButton, false);
        });
        break;
    case View::Buy:
        buyButton->SetOnClick(this, [this] { myShopParam.OnBuy(); });
        buyPriceText->SetText(FormatGrouped(myShopParam.SellPrice));
        break;
    case View::RemoveSoldOut:
    case View::None:
        break;
    }

    // Buy shows its price in buyPriceText and a sold-out listing has no price to set, so both go
    // without this block.
    const bool priceBlock = type == View::Sell || type == View::Edit || type == View::None;
    myShopPriceInfoGroup->SetActive(priceBlock);
    if (priceBlock)
        ShowPriceBlock(myShopParam);
}

void ItemDetailLayer::ShowPriceBlock(const MyShopItemDetailViewParam& shop)
{
    sellPriceText->SetText(Gp(shop.SellPrice));
    minPriceText->SetText(Localize("最低販売価格：") + Gp(shop.MinPrice));
    // One bound other than 0 is enough for the range: 0 and 500 read "0GP ~ 500GP". Both at 0 mean
    // that there is no average yet.
    if (shop.AverageMinPrice != 0 || shop.AverageMaxPrice != 0)
        averagePriceText->SetText(Localize("参考販売価格：") + FormatGrouped(shop.AverageMinPrice) + "GP ~ " +
                                  Gp(shop.AverageMaxPrice));
    else
        averagePriceText->SetText(Localize("参考販売価格：参考価格はまだありません"));
    profitPriceText->SetText(Gp(shop.ProfitPrice));
    noteText->SetText(Localize("※もらえるGPは販売価格から手数料{0}%を引かれた額です", shop.Fee));
}

// The callback learns through moved whether an earlier move succeeded; the flag turns true on the
// first success and is not reset here.
Task<> ItemDetailLayer::MoveToTop()
{
    if (!myShopParam.OnMoveToTop)
        co_return;
    bool wasMoved = false;
    try {
        wasMoved = co_await myShopParam.OnMoveToTop(moved);
    } catch (const std::exception&) {
        // The shop has told the player; the listing stays where it was.
        co_return;
    }
    if (wasMoved)
        moved = true;
}

// With back false the price input takes the place of the listing's buttons, with back true they
// return. Both ways the profit goes to 0GP and the confirm button is switched off, so no earlier
// input carries over.
void ItemDetailLayer::EditModeToPriceMode(bool back)
{
    const bool editing = !back;
    ShowIf(backToEditButton, editing);
    hideButton->SetActive(editing);
    ShowIf(confirmChangePriceButton, editing);
    SetSwitchedOn(*confirmChangePriceButton, false);
    inputPriceParent->SetActive(editing);
    ShowIf(changePriceButton, back);
    ShowIf(removeSellingItemButton, back);
    ShowIf(moveToTopButton, back);
    currentPriceParent->SetActive(back);
    profitPriceText->SetText(Gp(0));
}

void ItemDetailLayer::ActivateConfirmChangePriceButton(bool active)
{
    SetSwitchedOn(*confirmChangePriceButton, active);
}

// Decides in order what closing means: leave price editing, ask about a price not yet listed, or
// really close. Only the last path reverts the comment text and closes the popup.
void ItemDetailLayer::OnClose()
{
    // The visible back button is what marks price editing, since EditModeToPriceMode shows it only
    // then.
    if (myShopViewType == View::Edit && backToEditButton->GetNode().IsActiveSelf() && onBackToEdit) {
        // Out of price editing, back to the listing; the popup stays.
        onBackToEdit({this, [this] { EditModeToPriceMode(true); }});
        return;
    }
    if (myShopViewType == View::Sell && myShopPriceInfoView->IsPriceEntered()) {
        showQuitConfirmPopup();
        return;
    }
    if (fromCreatComment && revertText)
        revertText();
    Close();
}

} // namespace Verant::Pomlet
