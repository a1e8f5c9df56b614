#pragma once

#include "app/Prelude.h"
#include "engine/core/Object.h"

namespace Verant::Pomlet {

class ShopScene;

/// The narrow handle on the shop scene that its screens hold, so that a screen reaches the scene without owning it.
/// Once the scene is gone its calls do nothing.
class ShopSceneProxy final : public Object {
public:
    explicit ShopSceneProxy(Weak<ShopScene> shopScene);

    /// Brings the open gacha list and its sort bar in front of the screen that asks.
    void GachaListLayerMoveFront();
    /// Opens the list of revival gachas, or the notice that their event has ended.
    void OpenRevivalGachaList();

private:
    Weak<ShopScene> shopScene;
};

} // namespace Verant::Pomlet
