/*
 * Draws one bag as a cell of the shop's list, and one sure item for the preview. A cell gets its
 * callback and data together in Setup, and later fresh data through UpdateData, which ends by
 * showing the stock; stock and stamp can also be updated alone. The cell shares its bag's record
 * with the layout data it came from, so a stock shown here is written there too. A tap passes on
 * whatever data the cell holds at that moment.
 */
#include "app/luckybag/LuckyBagProductItem.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "enum/luckybag_enum.pb.h"
#include "gacha/luckybag.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyBagProductCellSpriteHolder);
REGISTER_COMPONENT(LuckyBagProductIconSpriteHolder);
REGISTER_COMPONENT(LuckyBagProductItem);
REGISTER_COMPONENT(LuckyBagPreviewFixedItem);

namespace Define = LuckyBagDefines::Define;

namespace {

constexpr Vec3 StockPunch{0.3f, 0.3f, 0};
constexpr float StockPunchSeconds = 0.2f;

} // namespace

void LuckyBagProductItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, piece, stockBg, stockBgRectTransform, stock, originPrice, currentPrice, priceArrow, firstBalloon,
           rarityIcon, rarityCount, cellImage, iconImage, selectedFrame, disabledImage, luckyBagProductCellSpriteHolder,
           luckyBagProductIconSpriteHolder, boughtStamp);
}

void LuckyBagProductItem::OnCreate()
{
    UiComponent::OnCreate();
    button->OnClick(this, [this] {
        // A tap before Setup finds neither data nor callback and does nothing.
        if (currentData && onSelect)
            onSelect(*currentData);
    });
}

void LuckyBagProductItem::Setup(ProductLayoutInfo info, Callback<void(const ProductLayoutInfo&)> select,
                                ::luckybag_enum::LuckyBagTenjouStatus status)
{
    onSelect = std::move(select);
    UpdateData(std::move(info), status);
}

void LuckyBagProductItem::UpdateData(ProductLayoutInfo info, ::luckybag_enum::LuckyBagTenjouStatus status)
{
    // Stored first, because product then refers to the record this cell keeps. That record must
    // not be null.
    currentData = std::move(info);
    const ::luckybag::ProductInfo& product = *currentData->productInfo;
    currentId = product.lucky_bag_id();
    piece->SetText(Localize("{0}個入り", product.item_num()));
    currentPrice->SetText(Localize("{0}GP", product.price()));
    // At 300 against a list price of 500 the arrow and both prices show; at equal prices the list
    // price is hidden and its old text stays unseen.
    const bool discounted = product.origin_price() != product.price();
    priceArrow->SetActive(discounted);
    originPrice->SetActive(discounted);
    if (discounted)
        originPrice->SetText(Localize("{0}GP", product.origin_price()));
    rarityIcon->SetActive(currentData->srIcon);
    // The count is also the index into the table of number texts, so a count past its end is not
    // looked up.
    if (currentData->srCount > 0 && currentData->srCount < std::ssize(Define::NumberString))
        rarityCount->SetText(std::string(Define::NumberString[currentData->srCount]));
    firstBalloon->SetActive(currentData->firstBalloon);
    UpdateClownStamp(status, product.have_bought());
    cellImage->SetSprite(luckyBagProductCellSpriteHolder->Get(currentData->productCellType));
    iconImage->SetSprite(luckyBagProductIconSpriteHolder->Get(currentData->productIconType));
    stockBg->SetColor(Define::CaptionColor);
    // Taking over the number first keeps a refill from bouncing: when the stock goes from 5 to 3
    // here, UpdateStock already finds 3 as the old value. A later update from 3 to 2 does bounce.
    oldStock = product.stock_info().stock();
    UpdateStock(product.stock_info());
}

std::optional<Color> LuckyBagProductItem::ClownStampColor(::luckybag_enum::LuckyBagTenjouStatus status, bool haveBought)
{
    switch (status) {
    case ::luckybag_enum::AVAILABLE:
        return Define::ClownStampRed;
    case ::luckybag_enum::NOT_BOUGHT_ALL_BAGS:
        // While bags are still missing, red marks those bought and white the rest; the other two
        // statuses colour bought and unbought bags alike.
        return haveBought ? Define::ClownStampRed : Define::ClownStampWhite;
    case ::luckybag_enum::ALREADY_USED:
        return Define::ClownStampGray;
    default:
        return std::nullopt;
    }
}

void LuckyBagProductItem::UpdateClownStamp(::luckybag_enum::LuckyBagTenjouStatus status, bool haveBought)
{
    if (const std::optional<Color> colour = ClownStampColor(status, haveBought))
        boughtStamp->SetColor(*colour);
}

void LuckyBagProductItem::UpdateStock(const ::luckybag::StockInfo& stockInfo)
{
    if (stockInfo.stock() != oldStock) {
        // Ends a bounce that is still running, so that quick updates do not stack two on one node.
        Tweens::Kill(stockBgRectTransform->GetNode());
        Tweens::PunchScale(stockBgRectTransform->GetNode(), StockPunch, StockPunchSeconds, 10, 1).BoundTo(this);
        oldStock = stockInfo.stock();
    }
    // When UpdateData calls, the source is this same message, and a protobuf message assigned to
    // itself stays unchanged. From elsewhere this puts the new stock into the shared record, so a
    // tap hands on current figures.
    if (currentData)
        *currentData->productInfo->mutable_stock_info() = stockInfo;
    // A bag without a limit is in stock whatever its number says.
    if (stockInfo.stock_status() == ::luckybag::INFINITE_STOCK) {
        stock->SetColor(Define::TextColor);
        stockBg->SetColor(Define::CaptionColor);
        stock->SetText(Localize("購入制限なし"));
        disabledImage->SetActive(false);
    } else if (stockInfo.stock() < 1) {
        // Zero and negative numbers both count as sold out.
        stock->SetColor(Define::SoldOutTextColor);
        stockBg->SetColor(Define::SoldOutCaptionColor);
        stock->SetText(Localize("SOLD OUT"));
        disabledImage->SetActive(true);
    } else {
        // Each branch sets both colours, the text and the disabled image, so a bag that goes from
        // 0 back to 4 loses its sold-out look.
        stock->SetColor(Define::TextColor);
        stockBg->SetColor(Define::CaptionColor);
        stock->SetText(Localize("あと {0}個", stockInfo.stock()));
        disabledImage->SetActive(false);
    }
}

void LuckyBagProductItem::UpdateSelect(bool selected)
{
    selectedFrame->SetActive(selected);
}

void LuckyBagPreviewFixedItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    // Templates may leave parts out, so Setup tests each reference before using it.
    OPTIONAL_FIELDS(itemNameLabel, srIcon, thumbnail, categoryIcon, itemCategorySpriteHolder);
}

void LuckyBagPreviewFixedItem::Setup(const ::master::ClientItemMst& item)
{
    if (itemNameLabel)
        itemNameLabel->SetText(item.name());
    if (srIcon)
        srIcon->SetActive(item.rarity() == ::item_enum::SUPER_RARE);
    if (thumbnail)
        thumbnail->SetItemThumbnailAsync(IconSize::S, item.id());
    // The icon needs the sprite holder as well; without it the image stays as the template has it.
    if (categoryIcon && itemCategorySpriteHolder) {
        categoryIcon->SetActive(true);
        categoryIcon->SetSprite(itemCategorySpriteHolder->Get(item.category()));
    }
}

} // namespace Verant::Pomlet
