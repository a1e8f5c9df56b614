#include "app/derovershop/DeroverShopLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/park/ParkStreetInfo.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopGoodsRow);
REGISTER_COMPONENT(DeroverShopLayer);

void DeroverShopGoodsRow::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemThumb, nameText, priceText, stockText, limitText, newBadge, soldOutCover);
}

std::string DeroverShopGoodsRow::GetStockText(const DeroverShopItemData& item)
{
    if (item.unlimited)
        return {};
    if (item.stock <= 0)
        return Localize("売り切れ");
    return Localize("あと {0}個", FormatGrouped(item.stock));
}

void DeroverShopGoodsRow::Show(const DeroverShopItemData& item, const std::string& name)
{
    productId = item.productId;
    if (shownThumb != item.itemId) {
        shownThumb = item.itemId;
        itemThumb->SetItemThumbnailAsync(IconSize::L, item.itemId);
    }
    nameText->SetText(item.quantity > 1 ? Format("{0} x{1}", name, item.quantity) : name);
    priceText->SetText(Localize("価格 : {0}GP", FormatGrouped(item.price)));
    stockText->SetText(GetStockText(item));
    limitText->SetText(item.buyLimit > 0 ? Localize("ひとり{0}個まで", item.buyLimit) : std::string());
    newBadge->SetActive(item.isNew && !item.SoldOut());
    soldOutCover->SetActive(item.SoldOut());
}

void DeroverShopLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(shopNameText, termText, emptyText, goodsParent, goodsRow, closeButton);
}

std::string DeroverShopLayer::GetTermText(std::int64_t endAt)
{
    if (endAt <= 0)
        return {};
    return Localize("販売期間 ~{0}", Park::FormatStoreOpening(endAt));
}

void DeroverShopLayer::Setup(const StreetShopDetail& detail, ItemNameOf names, Callback<> close)
{
    nameOf = std::move(names);
    onClose = std::move(close);
    // The shop's name comes from the server, as its owner set it.
    shopNameText->SetText(OthersText(detail.Name()));
    termText->SetText(GetTermText(detail.EndAt()));
    goodsRow->GetNode().SetActive(false);
    for (const Ref<DeroverShopGoodsRow>& row : rows)
        row->GetNode().Destroy();
    rows.clear();
    for (const DeroverShopItemData& item : detail.Items()) {
        const Ref<Node> node = Instantiate(Ref<Node>(goodsRow->GetNode()), goodsParent);
        node->SetActive(true);
        const Ref<DeroverShopGoodsRow> row = node->Get<DeroverShopGoodsRow>();
        row->Show(item, nameOf ? nameOf(item.itemId) : item.itemId);
        rows.push_back(row);
    }
    emptyText->GetNode().SetActive(rows.empty());
}

void DeroverShopLayer::UpdateStock(const StreetShopDetail& detail)
{
    for (const Ref<DeroverShopGoodsRow>& row : rows)
        if (const DeroverShopItemData* item = detail.FindItem(row->ProductId()))
            row->Show(*item, nameOf ? nameOf(item->itemId) : item->itemId);
}

Task<> DeroverShopLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void DeroverShopLayer::OnBack(BackReason reason)
{
    Close();
    AbstractSubLayer::OnBack(reason);
}

void DeroverShopLayer::Close()
{
    // Once: a second tap while the scene switches leaves nothing to do.
    if (const Callback<> close = std::exchange(onClose, {}))
        close();
}

} // namespace Verant::Pomlet
