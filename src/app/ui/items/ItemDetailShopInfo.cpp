/*
 * Fills one shop row of the popup from a sale entry: Setup picks which notes, period and button
 * show, then wires the copy and shop taps. It keeps its own copy of the entry, which a later tap
 * on the shop button hands on. ShopInfoSetActive can then show or hide the row without filling it
 * again.
 */
#include "app/ui/items/ItemDetailShopInfo.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "wishlist/wishlist.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ItemDetailShopInfo);

void ItemDetailShopInfo::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(shopItemNameText, shopItemNameCopy, shopPeriodParent, shopPeriodText, closingNote, resaleNote,
           storeClosingNote, disable, shopButtonParent, shopButton, shopButtonText);
}

void ItemDetailShopInfo::Setup(const ShopDetailInfo& entry, Callback<void(const ShopDetailInfo&)> onGotoShop,
                               Callback<void(const std::string&)> onCopy, bool fromShop, int index)
{
    shopDetail = entry;
    const bool hidden = entry.IsYamiShopItem;
    GetNode().SetActive(entry.IsValid);
    shopButtonParent->SetActive(entry.IsValid && !hidden);

    const bool running = entry.IsValidTerm();
    // The server lists its sales in the same order as the entries; a missing one reads as no re-release.
    const ::wishlist::ItemDetailInfo* detail = entry.ItemDetailInfo.Get();
    // The range test comes before the read: with 3 sales listed, index 3 stops here and the resale
    // note stays off.
    const bool revival = detail && index >= 0 && index < detail->list_size() && detail->list(index).is_revival();
    const bool streetShop = entry.ShopType == ShopDetailInfo::StreetShopType;
    storeClosingNote->SetActive(!running && streetShop);
    // An ended sale that sells again shows the resale note instead of this one, while an ended
    // street shop that does so shows both its own note and the resale note.
    closingNote->SetActive(!running && !revival && !streetShop);
    resaleNote->SetActive(revival);

    shopItemNameText->SetText(entry.ShopName);
    shopPeriodText->SetText(TimeUtility::ToPomletDateString(entry.StartTime) + "〜" +
                            TimeUtility::ToPomletDateString(entry.EndTime));
    shopPeriodParent->SetActive(!hidden);
    shopButton->GetNode().Parent()->SetActive(!fromShop && !hidden);

    // A shop that is closed now is still named, its button off under its cover.
    bool open = true;
    if (entry.ShopType == ShopDetailInfo::LuckyBagType) {
        shopButtonText->SetText(Localize("ZIVEVO BAZAARへ"));
        // A lucky bag goes by its own flag, not by the period; the last branch leaves the button
        // open even after the period.
        open = entry.isOpen;
    } else if (streetShop) {
        shopButtonText->SetText(Localize("ショップへ"));
        open = running;
    } else {
        shopButtonText->SetText(Localize("ガチャへ"));
    }
    shopOff.Set(*shopButton, NoWay, fromShop || hidden);
    shopOff.Set(*shopButton, Closed, !open, OffTap::Refused, disable.Get());

    shopItemNameCopy->SetOnClick(this, [this, copy = std::move(onCopy)] {
        if (copy)
            copy(shopItemNameText->GetText());
    });
    shopButton->SetOnClick(this, [this, go = std::move(onGotoShop)] {
        if (go)
            go(shopDetail);
    });
}

// Switches the button's own node, not its parent, so a button whose parent Setup hid stays out of
// sight even when `active` is true.
void ItemDetailShopInfo::ShopInfoSetActive(bool active)
{
    GetNode().SetActive(active);
    shopButton->GetNode().SetActive(active);
}

} // namespace Verant::Pomlet
