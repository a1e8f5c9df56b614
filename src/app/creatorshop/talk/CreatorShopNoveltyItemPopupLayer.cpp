#include "app/creatorshop/talk/CreatorShopNoveltyItemPopupLayer.h"

#include "app/core/effects/VisualEffects.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"
#include "streetstore/streetstore.client.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopNoveltyItemPopupLayer);

void CreatorShopNoveltyItemPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bgGradation, thumbnail, itemName, description, closeButton);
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
    const CreatorShopDetail& detail = *shop.GetShopDetail();
    bgGradation->SetSourceColor(detail.ColorSettings().Theme().GradationTop);
    bgGradation->SetDestinationColor(detail.ColorSettings().Theme().GradationBottom);
    closeButton->SetOnClick(this, [this] { ReceiveNovelty().Forget(); });
    const ::streetstore::NoveltyInfo* novelty = detail.VipInfo()->Novelty();
    if (!novelty || novelty->item_list().empty())
        return;
    // The popup shows the first of the souvenir's items.
    const std::string& itemId = novelty->item_list(0).item_id();
    thumbnail->SetItemThumbnailAsync(IconSize::L, itemId);
    const auto row = shop.Master().Item().GetOrDefault(itemId);
    itemName->SetText(row ? row->name() : itemId);
    description->SetText(row ? row->description() : std::string());
}

Task<> CreatorShopNoveltyItemPopupLayer::ReceiveNovelty()
{
    const Ref<CreatorShopHandler> shop = handler;
    if (!shop || claiming)
        co_return;
    claiming = true;
    const ScopeGuard done([this] { claiming = false; });
    CreatorShopDetail& detail = *shop->GetShopDetail();
    const ::streetstore::NoveltyInfo* novelty = detail.VipInfo()->Novelty();
    ::streetstore::ReceiveNoveltyRequest request;
    request.set_term_id(detail.TermId());
    request.set_novelty_id(novelty ? novelty->id() : std::string());
    const auto result = co_await shop->Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::streetstore::StreetStoreClient(invoker).ReceiveNovelty(request); },
        UseConnecting::No, NetworkErrorNotifyRule::CloseTiming);
    // Only a claim that the server granted counts as received; a refusal leaves it, and the talk goes on either way.
    if (!result.Error && result.Result && result.Result->success()) {
        detail.VipInfo()->MarkNoveltyReceived();
        shop->LayerHandler().AddToast(ToastType::None,
                                      Localize("お土産アイテムをプレゼントボックスへ<br>お届けしました。"));
    }
    Close();
    if (const Callback<> close = std::exchange(onClose, {}))
        close();
}

} // namespace Verant::Pomlet
