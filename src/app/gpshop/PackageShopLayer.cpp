/*
 * Shows bundles for sale as cards of three sizes, on a full screen or a sheet, with popups for a
 * bundle's contents and for the end of a purchase. Each card and popup is filled from one shared,
 * read-only PackageShopLayoutData, which joins the product to its texts, price and item masters.
 * Nothing here buys: a tap hands the data to the callbacks given in Setup, and a sold-out bundle
 * replays its notice instead. Buttons look at those callbacks only when tapped, so the layers can
 * wire them before or after the cards arrive.
 */
#include "app/gpshop/PackageShopLayer.h"

#include "app/core/ExternalUrl.h"
#include "app/core/extensions/AnimatorExtension.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/DateTime.h"
#include "engine/core/Parse.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/FlowLayout.h"
#include "master/item_master.pb.h"
#include "sale/message/marketshop.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PackageShopListItem);
REGISTER_COMPONENT(PackageShopLayer);
REGISTER_COMPONENT(PackageShopPickupLayer);
REGISTER_COMPONENT(PackageShopDetailItem);
REGISTER_COMPONENT(PackageShopDetailPopup);
REGISTER_COMPONENT(PackageShopCompletePopup);

namespace {

constexpr int GpItemType = 1000;
constexpr float PickupPeek = 50;
constexpr double PickupWaitSeconds = 0.5;
const Color LimitColor{1, 150 / 255.f, 0, 1};
const Color SoldOutColor{1, 0, 0, 1};

// Reads the size as a letter or as the enum's number. Text that is no number, S included, gives
// the small size, while a number below 0 or above L gives nullopt, and the shop then leaves the
// bundle out.
std::optional<PackageShopListItemSize> SizeOf(std::string_view text)
{
    if (text == "M")
        return PackageShopListItemSize::M;
    if (text == "L")
        return PackageShopListItemSize::L;
    const std::optional<int> number = ParseInt(text);
    if (!number)
        return PackageShopListItemSize::S;
    if (*number < 0 || *number > static_cast<int>(PackageShopListItemSize::L))
        return std::nullopt;
    return static_cast<PackageShopListItemSize>(*number);
}

/// The end of a bundle's sale in the device's time; empty without a term or without an end.
std::string SaleEnd(const ::message::MarketShopProductInfo& product)
{
    const auto& bill = product.bill_product();
    // An end time of 0 counts as no end. Otherwise the value is in Unix milliseconds and is turned
    // to local time before it is formatted.
    if (!bill.has_term() || bill.term().end_time() == 0)
        return {};
    return DateTime::FromUnixMilliseconds(bill.term().end_time())
        .ToLocal()
        .Format(Localize("yyyy年M月d日(ddd) HH:mm"), PlayerDateLanguage());
}

void ReplayCover(const Ref<Animator>& cover)
{
    // Plays only when the former run has ended, so quick taps do not start the notice over and
    // over.
    if (AnimatorExtension::IsEnd(cover))
        cover->Play("Disabled");
}

} // namespace

PackageShopLayoutData::PackageShopLayoutData(std::string shopId, Ref<const ::message::MarketShopProductInfo> product,
                                             std::string imageUrl, std::string text, std::string_view size,
                                             const ItemMasterRepository& items, std::string price)
    : ShopId(std::move(shopId)),
      MarketShopProductInfo(std::move(product)),
      ImageUrl(std::move(imageUrl)),
      Text(std::move(text)),
      Size(SizeOf(size)),
      Price(std::move(price))
{
    // Reads the member, as the parameter has been moved from by now. The product must not be null.
    // One entry is added per product item, in the same order, because the detail popup pairs the
    // two lists by index; an item without a master still takes its place.
    for (const ::message::ProductItem& item : MarketShopProductInfo->product_items())
        ItemList.push_back(items.GetOrDefault(item.item_id()));
}

bool PackageShopLayoutData::SoldOut() const
{
    // Only the OT limit can sell out. With any other reset type the remaining count is ignored,
    // even at 0.
    return MarketShopProductInfo->limit_count_reset_type() == "OT" && MarketShopProductInfo->buy_remain_count() < 1;
}

void PackageShopListItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(titleText, image, priceText, remainingCountText, descriptionText, salePeriodText, purchasedObject,
           disableObject, disableAnimator, detailButton, overAllButton, purchaseButton);
}

void PackageShopListItem::Setup(Ref<const PackageShopLayoutData> shown, PackageAction onPurchase,
                                PackageAction onDetail)
{
    data = std::move(shown);
    purchase = std::move(onPurchase);
    detail = std::move(onDetail);
    // The button stays wired for a sold-out bundle and decides at the tap: the notice replays, or
    // the purchase callback gets the card's data.
    purchaseButton->SetOnClick(this, [this] {
        if (data->SoldOut())
            ReplayCover(disableAnimator);
        else if (purchase)
            purchase(data);
    });
    const auto openDetail = [this] {
        if (detail)
            detail(data);
    };
    // The detail button and the card's whole surface open the same popup.
    detailButton->SetOnClick(this, openDetail);
    overAllButton->SetOnClick(this, openDetail);
    const ::message::MarketShopProductInfo& product = *data->MarketShopProductInfo;
    titleText->SetText(product.bill_product().product_name());
    // Without an address the card keeps the picture of its template.
    if (!data->ImageUrl.empty())
        image->SetTextureAsync(data->ImageUrl);
    priceText->SetText(data->Price);
    descriptionText->SetText(data->Text);
    const std::string& limit = product.limit_count_reset_type();
    // OT shows how many are left, in red once none are, and lights the purchased mark at the same
    // moment. UL never shows the mark. Other reset types leave the text and the mark as the
    // template has them.
    if (limit == "OT") {
        remainingCountText->SetText(Localize("あと<size=28>{0}個</size>購入できます", product.buy_remain_count()));
        remainingCountText->SetColor(data->SoldOut() ? SoldOutColor : LimitColor);
        purchasedObject->SetActive(data->SoldOut());
    } else if (limit == "UL") {
        remainingCountText->SetText(Localize("何度でも購入できます"));
        purchasedObject->SetActive(false);
    }
    // A sold-out bundle still takes the tap, which hops its notice.
    SetSwitchedOn(*purchaseButton, !data->SoldOut(), OffTap::TellsWhy, disableObject.Get());
    // The small card breaks the line after the heading to fit its width; the larger ones keep the
    // period on one line. Without an end the text is emptied.
    const std::string end = SaleEnd(product);
    if (end.empty())
        salePeriodText->SetText({});
    else if (data->Size == PackageShopListItemSize::S)
        salePeriodText->SetText(Localize("販売期間\n{0}まで", end));
    else
        salePeriodText->SetText(Localize("販売期間 {0}まで", end));
}

void PackageShopLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(background, scroll, itemParent, sSizeCellParent, sCell, mCell, lCell, closeButton, helpButton,
           settlementButton, transactionButton, footerRoot);
    OPTIONAL_FIELDS(zevozuzBonusInfo);
}

void PackageShopLayer::HideCardTemplates()
{
    for (const Ref<PackageShopListItem>& cell : {sCell, mCell, lCell})
        cell->GetNode().SetActive(false);
}

void PackageShopLayer::SetSafeAreaExpansion()
{
    SafeAreaExpansion(*background, ExpansionDirection::All);
    SafeAreaExpansionBottom(*scroll);
}

Task<> PackageShopLayer::OnOpen()
{
    SetSafeAreaExpansion();
    HideCardTemplates();
    closeButton->SetOnClick(this, [this] { Close(); });
    // Character sounds and voices are silent while the shop is open; OnClose lifts the same two
    // mutes, so the two lists must stay alike.
    SetMute(true, {Volume::Type::CharacterSe, Volume::Type::Voice});
    // Builds a tap handler for one page. The page is captured by value, since the handler outlives
    // this call, and openWebPage is checked at the tap because Setup may set it later.
    const auto page = [this](ExternalUrlPage which) {
        return [this, which] {
            if (openWebPage)
                openWebPage(which, {});
        };
    };
    helpButton->SetOnClick(this, page(ExternalUrlPage::ZevozuzShopHelp));
    settlementButton->SetOnClick(this, page(ExternalUrlPage::Settlement));
    transactionButton->SetOnClick(this, page(ExternalUrlPage::Transaction));
    co_await AbstractSubLayer::OnOpen();
}

Task<> PackageShopLayer::OnClose(CloseMode mode)
{
    SetMute(false, {Volume::Type::CharacterSe, Volume::Type::Voice});
    co_await AbstractSubLayer::OnClose(mode);
}

void PackageShopLayer::Setup(const std::vector<Ref<const PackageShopLayoutData>>& dataList,
                             const PackageAction& onPurchase, const PackageAction& onDetail, OpenWebPage webPage,
                             Callback<> onClose)
{
    // The shop without bonus details: passes an empty Bonus on.
    Setup(dataList, onPurchase, onDetail, std::move(webPage), std::move(onClose), {});
}

void PackageShopLayer::Setup(const std::vector<Ref<const PackageShopLayoutData>>& dataList,
                             const PackageAction& onPurchase, const PackageAction& onDetail, OpenWebPage webPage,
                             Callback<> onClose, const Bonus& bonus)
{
    openWebPage = std::move(webPage);
    OnCloseAction(std::move(onClose));
    // The cards may come before the opening: the templates go out of sight first, so that the sheet that measures
    // its cards never counts one.
    HideCardTemplates();
    // Setup can run again with new bundles, so the cards of the last run go first. The small
    // cards' parent hides too and comes back only if a small card is made.
    for (const Ref<Node>& card : itemList)
        card->Destroy();
    itemList.clear();
    sSizeCellParent->SetActive(false);
    for (const Ref<const PackageShopLayoutData>& data : dataList) {
        // A bundle whose size could not be read gets no card.
        if (!data->Size)
            continue;
        Ref<PackageShopListItem> cell;
        switch (*data->Size) {
        case PackageShopListItemSize::S:
            cell = Instantiate(sCell, sSizeCellParent);
            sSizeCellParent->SetActive(true);
            // All small cards share one parent, and each new one moves that parent behind its
            // present siblings. The small cards thus stand together where the last of them falls
            // in the list, not where the first did.
            sSizeCellParent->SetAsLastSibling();
            break;
        case PackageShopListItemSize::M:
            cell = Instantiate(mCell, itemParent);
            break;
        case PackageShopListItemSize::L:
            cell = Instantiate(lCell, itemParent);
            break;
        }
        // The copy comes from a hidden template, so it has to be switched on.
        cell->GetNode().SetActive(true);
        cell->Setup(data, onPurchase, onDetail);
        itemList.emplace_back(cell->GetNode());
    }
    // The bonus panel is an optional field; a layout without it skips this.
    if (zevozuzBonusInfo)
        zevozuzBonusInfo->Setup(bonus.name, bonus.oldGpValue, bonus.oldGppValue, bonus.gpValue, bonus.gppValue,
                                bonus.progressInfo, bonus.gpPointBonusScheduleInfo,
                                {this,
                                 [this] {
                                     if (openWebPage)
                                         openWebPage(ExternalUrlPage::ZevozuzPointHelp, {});
                                 }},
                                bonus.onClickBonusDetailButton);
    // The cards and the small cards' parent may have been placed behind the footer, so it is moved
    // to the end once all of them stand.
    footerRoot->SetAsLastSibling();
}

void PackageShopPickupLayer::Describe(Fields& fields)
{
    PackageShopLayer::Describe(fields);
    FIELDS(sheet, verticalLayoutGroup);
}

void PackageShopPickupLayer::SetSafeAreaExpansion()
{
    // The sheet's background reaches only past the bottom edge, whereas the full screen spreads in
    // all directions.
    SafeAreaExpansionBottom(*background);
    SafeAreaExpansionBottom(*scroll);
}

void PackageShopPickupLayer::Setup(const std::vector<Ref<const PackageShopLayoutData>>& dataList,
                                   const PackageAction& onPurchase, const PackageAction& onDetail, OpenWebPage webPage,
                                   Callback<> onClose, const Bonus& bonus)
{
    // The cards must exist before the sheet can be measured by them.
    PackageShopLayer::Setup(dataList, onPurchase, onDetail, std::move(webPage), std::move(onClose), bonus);
    // The sheet fits its first card and lets the next one peep out.
    float height = initialHeight;
    const Ref<FlowLayout> layout = verticalLayoutGroup->Get<FlowLayout>();
    const float spacing = layout ? layout->Gap().y : 0;
    int active = 0;
    for (const Ref<Node>& child : verticalLayoutGroup->Children()) {
        // Skips cards destroyed by an earlier Setup that may still be listed, and hidden nodes
        // such as the templates.
        if (!child || child->IsDestroyed() || !child->IsActiveSelf())
            continue;
        // The second visible child adds only the peek and ends the count. From a starting height
        // of 200, a first card of 300 and a gap of 10, the sheet gets 200 + 300 + 10 + 50 = 560;
        // with one child it stays at 510.
        if (++active == 2) {
            height += PickupPeek;
            break;
        }
        if (const Ref<RectTransform> rect = child->Get<RectTransform>())
            height += rect->PreferredHeight(sheet->Width()) + spacing;
    }
    sheet->SetHeight(height);
    // Set last, as it lets OnOpen stop waiting and the height must be final by then.
    ready = true;
}

Task<> PackageShopPickupLayer::OnOpen()
{
    // Read before the wait, because Setup adds the card's height to this value and then overwrites
    // the sheet's own.
    initialHeight = sheet->Height();
    // The sheet rises with its final height when the cards come within half a second.
    co_await WhenAny(WaitUntil(this, [this] { return ready; }, Lifetime()), Delay(PickupWaitSeconds, Lifetime()));
    co_await PackageShopLayer::OnOpen();
}

void PackageShopDetailItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemCell, nameText, countText);
}

void PackageShopDetailItem::Setup(const ::master::ClientItemMst* master, const std::string& itemId, int count)
{
    if (!master) {
        // An item the master does not know is named by its id, so the contents stay complete.
        nameText->SetText(itemId);
        countText->SetText(count > 1 ? "×" + std::to_string(count) : std::string());
        return;
    }
    itemCell->Setup(master->id(), master->type(), master->category(), ::item_enum::ItemRarity{}, master->attribute(),
                    {}, {});
    // GP carries its amount in the name, so 500 reads 500 GP and the separate count is hidden.
    if (master->type() == GpItemType) {
        nameText->SetText(Localize("{0} GP", count));
        countText->GetNode().SetActive(false);
        return;
    }
    nameText->SetText(master->name());
    // A single item shows no count; three of them show ×3.
    countText->GetNode().SetActive(count > 1);
    countText->SetText("×" + std::to_string(count));
}

void PackageShopDetailPopup::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(titleText, descriptionText, priceText, rowTemplate, itemParent, closeButton, purchaseButton, disableAnimator,
           disableObject);
}

void PackageShopDetailPopup::Setup(Ref<const PackageShopLayoutData> data, Callback<> purchase)
{
    onPurchase = std::move(purchase);
    // Kept from the moment of Setup, so the button and its tap agree for as long as the popup is
    // open.
    soldOut = data->SoldOut();
    SetSwitchedOn(*purchaseButton, !soldOut, OffTap::TellsWhy, disableObject.Get());
    titleText->SetText(data->MarketShopProductInfo->bill_product().product_name());
    descriptionText->SetText(data->Text);
    priceText->SetText(data->Price);
    for (std::size_t i = 0; i < data->ItemList.size(); ++i) {
        const Ref<PackageShopDetailItem> row = Instantiate(rowTemplate, itemParent);
        row->GetNode().SetActive(true);
        // The same index serves both lists: the master gives name and picture, the product item
        // gives id and count.
        const ::message::ProductItem& item = data->MarketShopProductInfo->product_items(static_cast<int>(i));
        row->Setup(data->ItemList[i].Get(), item.item_id(), item.item_count());
    }
}

Task<> PackageShopDetailPopup::OnOpen()
{
    // The template is hidden here, while Setup switches each copied row on itself, so the rows
    // show whichever of the two runs first.
    rowTemplate->GetNode().SetActive(false);
    closeButton->SetOnClick(this, [this] { Close(); });
    purchaseButton->SetOnClick(this, [this] {
        // A sold-out bundle keeps the popup open and replays the notice. Otherwise the purchase is
        // started first and the popup closes after it.
        if (soldOut) {
            ReplayCover(disableAnimator);
            return;
        }
        if (onPurchase)
            onPurchase();
        Close();
    });
    co_await AbstractSubLayer::OnOpen();
}

void PackageShopCompletePopup::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(messageText, closeButton, presentBoxButton);
}

void PackageShopCompletePopup::Setup(Ref<const PackageShopLayoutData> data, Callback<> presentBox)
{
    messageText->SetText(Localize("{0}をプレゼントボックスにお届けしました。",
                                  data->MarketShopProductInfo->bill_product().product_name()));
    onPresentBox = std::move(presentBox);
    // Without a callback there is nowhere to lead, so the present box button is not shown.
    presentBoxButton->GetNode().SetActive(static_cast<bool>(onPresentBox));
}

Task<> PackageShopCompletePopup::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    presentBoxButton->SetOnClick(this, [this] {
        // The popup starts closing before the present box callback runs.
        Close();
        if (onPresentBox)
            onPresentBox();
    });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
