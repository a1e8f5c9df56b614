/*
 * Passes requests about the gacha lists on to the shop scene through a weak link.
 */
#include "app/shop/ShopSceneProxy.h"

#include "app/shop/ShopScene.h"

namespace Verant::Pomlet {

ShopSceneProxy::ShopSceneProxy(Weak<ShopScene> shopScene) : shopScene(std::move(shopScene)) {}

void ShopSceneProxy::GachaListLayerMoveFront()
{
    // The locked reference holds the scene until the call returns.
    if (const Ref<ShopScene> scene = shopScene.Lock())
        scene->GachaListMoveFront();
}

void ShopSceneProxy::OpenRevivalGachaList()
{
    if (const Ref<ShopScene> scene = shopScene.Lock())
        scene->OpenRevivalGachaList();
}

} // namespace Verant::Pomlet
