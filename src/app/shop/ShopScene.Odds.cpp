/*
 * Opens the odds layer for a gacha or for a lucky bag. Both ways load a Ratio through the model,
 * give up quietly when it is missing or has no lists, and share the callbacks that link the
 * layer's items to details, wishes and owned counts.
 */
#include "app/shop/ShopScene.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/items/IUserWishlistModel.h"
#include "app/shop/odds/ShopRatioLayer.h"
#include "app/shopmodel/ShopModel.h"

#include "enum/gacha_enum.pb.h"
#include "gacha/gacha.pb.h"

namespace Verant::Pomlet {

// The wish state and the owned count are looked up when the layer asks, so they follow changes
// made while the odds are open.
ShopRatioCallbacks ShopScene::RatioCallbacks()
{
    return {
        .onSelect = {this, [this](const std::string& itemId) { OpenItemDetail(itemId); }},
        .isWishedItem = {this,
                         [this](const std::string& itemId) {
                             return UserModel().Wishlist().GetWishedProperty(itemId);
                         }},
        .onWish = {this, [this](const std::string& itemId, bool wished) { OnToggleItemWish(itemId, wished).Forget(); }},
        .getItemHavingCount = {this, [this](const std::string& itemId) { return GetItemHavingCount(itemId); }},
    };
}

int ShopScene::GetItemHavingCount(const std::string& itemId) const
{
    return UserModel().Own().HavingCount(itemId);
}

// The ratios are loaded for the current theme; gachaId serves to find the detail info, whose type
// goes to the layer. An id without info opens nothing.
Task<> ShopScene::OpenGachaRatio(int gachaId)
{
    const Ref<const ::gacha::DetailInfo> info = FindDetailInfo(gachaId);
    if (!info)
        co_return;
    const std::optional<Ratio> ratio = co_await model->LoadGachaRatioAsync(model->Gacha().CurrentThemeId());
    if (!ratio || ratio->RatioLists.empty())
        co_return;
    const auto odds =
        co_await LayerHandler().AddLayerAsync<ShopRatioLayer>(LayerType::Middle, SubLayerType::ShopRatioLayer);
    odds->Setup(true, info->type(), *ratio, RatioCallbacks(), false, {});
}

// A shop id has no detail info behind it, so the type is passed as unknown. Whether potItemHolder
// is set travels to the layer as a flag.
Task<> ShopScene::OpenLuckyBagRatio(std::string shopId)
{
    const std::optional<Ratio> ratio = co_await model->LoadLuckyBagRatioAsync(shopId);
    if (!ratio || ratio->RatioLists.empty())
        co_return;
    const auto odds =
        co_await LayerHandler().AddLayerAsync<ShopRatioLayer>(LayerType::Middle, SubLayerType::ShopRatioLayer);
    odds->Setup(false, ::gacha_enum::GACHA_TYPE_UNKNOWN, *ratio, RatioCallbacks(), static_cast<bool>(potItemHolder),
                {});
}

} // namespace Verant::Pomlet
