/*
 * Shows a souvenir's first item and claims the souvenir when the popup is closed. Open adds the
 * layer and then fills it from the shop's detail and the item master. A close from the sheet's
 * controller arrives at Close, which starts ReceiveNovelty; that sends the request, marks the
 * shared status on success, closes the layer and finally calls the opener's callback. The shop is
 * held weakly between these steps and taken afresh by each one that needs it.
 */
#include "app/creatorshop/talk/CreatorShopNoveltyItemPopupLayer.h"

#include "app/core/items/InventoryDefine.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/text/StringExtentions.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/talk/CreatorShopTalkScript.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"
#include "streetstore/streetstore.client.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopNoveltyItemView);
REGISTER_COMPONENT(CreatorShopNoveltyItemPopupLayer);

// Copies what the view needs out of the master row, with line breaks put into the description. No
// row gives an empty optional, on which the view bases its fallbacks.
std::optional<CreatorShopNoveltyItemModel> CreatorShopNoveltyItemModel::Create(const ItemMasterRepository& items,
                                                                               const std::string& id)
{
    const auto row = items.GetOrDefault(id);
    if (!row)
        return std::nullopt;
    return CreatorShopNoveltyItemModel{
        .ItemId = id,
        .Name = row->name(),
        .Type = row->type(),
        .Category = row->category(),
        .Rarity = row->rarity(),
        .Attribute = row->attribute(),
        .Description = StringExtentions::WithLineBreaks(row->description()),
        .ItemTypeName = InventoryDefine::GetItemTypeName(row->type()),
    };
}

void CreatorShopNoveltyItemView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(thumbnail, itemName, description, rarityIcon, categoryIcon, itemTypeText, rarityIcons, categoryIcons);
}

void CreatorShopNoveltyItemView::Init(const ItemMasterRepository& items, const std::string& id)
{
    itemId = id;
    model = CreatorShopNoveltyItemModel::Create(items, id);
    SetThumbnail();
    SetItemInfo();
}

// The category is passed along only when the master row supplied one; otherwise the image is asked
// for by id alone.
void CreatorShopNoveltyItemView::SetThumbnail()
{
    if (model)
        thumbnail->SetItemThumbnailAsync(model->Category, IconSize::L, itemId);
    else
        thumbnail->SetItemThumbnailAsync(IconSize::L, itemId);
}

void CreatorShopNoveltyItemView::SetItemInfo()
{
    // An item that the master lacks still shows by its id, without marks.
    itemName->SetText(model ? model->Name : itemId);
    description->SetText(model ? model->Description : std::string());
    itemTypeText->SetText(model ? model->ItemTypeName : std::string());
    // The icon's node is on only while there is a sprite, so both an item without a master row and
    // a rarity without a picture in the holder hide it. The category icon below follows the same
    // rule.
    const auto rarity = model ? rarityIcons->Get(model->Rarity) : nullptr;
    rarityIcon->SetSprite(rarity);
    rarityIcon->GetNode().SetActive(static_cast<bool>(rarity));
    const auto category = model ? categoryIcons->Get(model->Category) : nullptr;
    categoryIcon->SetSprite(category);
    categoryIcon->GetNode().SetActive(static_cast<bool>(category));
}

void CreatorShopNoveltyItemPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController, itemView);
}

Task<Ref<CreatorShopNoveltyItemPopupLayer>> CreatorShopNoveltyItemPopupLayer::Open(CreatorShopHandler& handler,
                                                                                   Callback<> onClose)
{
    const Ref<CreatorShopNoveltyItemPopupLayer> layer =
        co_await handler.LayerHandler().AddLayerAsync<CreatorShopNoveltyItemPopupLayer>(
            LayerType::Front, SubLayerType::CreatorShopNoveltyItemPopupLayer);
    layer->Init(handler, std::move(onClose));
    co_return layer;
}

void CreatorShopNoveltyItemPopupLayer::Init(CreatorShopHandler& shop, Callback<> close)
{
    handler = &shop;
    onClose = std::move(close);
    const CreatorShopDetail& detail = shop.GetShopDetail();
    // The controller gets this layer as its close handler, which is how its closing turns into a
    // claim.
    uiController->Init(Weak<IDeroverShopItemDetailClose>(this), detail.ColorSettings());
    // The popup shows the first of the souvenir's items; the claim names the souvenir.
    const ::streetstore::NoveltyInfo* novelty = detail.VipInfo()->Novelty();
    // With no souvenir, or one whose item list is empty, the view gets an empty id instead of
    // reading item 0 of an empty list.
    itemView->Init(shop.Master().Item(),
                   novelty && !novelty->item_list().empty() ? novelty->item_list(0).item_id() : std::string());
}

// The close type plays no part: each way of closing starts the same claim, and the layer stays
// open until that claim has ended.
void CreatorShopNoveltyItemPopupLayer::Close(DeroverShopItemDetailLayer::CloseType /*type*/)
{
    ReceiveNovelty().Forget();
}

// The claim names the term and the souvenir, not the item shown. An empty result covers a shop
// that is gone and a failed call; a refusal by the server still comes back as a reply, with its
// success flag unset.
Task<std::optional<::streetstore::ReceiveNoveltyReply>> CreatorShopNoveltyItemPopupLayer::RequestNoveltyReceive()
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop)
        co_return std::nullopt;
    const CreatorShopDetail& detail = shop->GetShopDetail();
    const ::streetstore::NoveltyInfo* novelty = detail.VipInfo()->Novelty();
    ::streetstore::ReceiveNoveltyRequest request;
    request.set_term_id(detail.TermId());
    request.set_novelty_id(novelty ? novelty->id() : std::string());
    const auto result = co_await shop->Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::streetstore::StreetStoreClient(invoker).ReceiveNovelty(request); },
        UseConnecting::No, NetworkErrorNotifyRule::CloseTiming);
    if (result.Error || !result.Result)
        co_return std::nullopt;
    co_return *result.Result;
}

Task<> CreatorShopNoveltyItemPopupLayer::ReceiveNovelty()
{
    const Ref<CreatorShopHandler> shop = handler;
    // Further closes while a claim is under way are dropped, so two quick taps send one request.
    if (!shop || claiming)
        co_return;
    claiming = true;
    const ScopeGuard done([this] { claiming = false; });
    const std::optional<::streetstore::ReceiveNoveltyReply> reply = co_await RequestNoveltyReceive();
    // Only a claim that the server granted counts as received. A refusal, or a call that failed, leaves the souvenir
    // waiting, closes the popup all the same and lets the talk go on: a claim that is always refused must not hold the
    // player here.
    if (reply && reply->success()) {
        // This writes into the status object that the shop's screens share, so
        // HasUnreceivedNovelty turns false for all of them.
        shop->GetShopDetail().VipInfo()->MarkNoveltyReceived();
        shop->LayerHandler().AddToast(ToastType::None,
                                      Localize("お土産アイテムをプレゼントボックスへ<br>お届けしました。"));
    }
    // The base class is named on purpose: this class's own Close would start another claim instead
    // of closing the layer.
    AbstractSubLayer::Close();
    // The callback is taken out of the member before it runs, so it is called at most once, even
    // if a later claim reaches this point.
    if (const Callback<> close = std::exchange(onClose, {}))
        close();
}

} // namespace Verant::Pomlet
