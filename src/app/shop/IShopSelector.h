#pragma once

#include "app/core/AbstractHandler.h"

#include <string>

namespace Trellis {
class ITimeLogger;
}

namespace Verant::Pomlet {

class ShopSceneProxy;

/// What the shop scene hands the controller of a theme when it opens it: where its screen's actions go, and how the
/// theme was reached.
struct ShopSelectorLoad {
    /// The prefix of the actions handed back to the scene: "gacha/".
    std::string scheme;
    /// The theme is opened again after a draw, so the stage keeps what it can.
    bool reload = false;
    /// Every action of the theme screen but the choice of a gacha, as the prefix + the screen's key, and its value.
    Callback<void(const std::string& key, const std::string& value)> onAction;
    Callback<> onSwitchBgColor;
    Callback<> resetBg;
    /// The guarantee button of the gacha with that id.
    Callback<void(int gachaId)> onGuarantee;
    /// Times the opening; may be null.
    Trellis::ITimeLogger* logger = nullptr;
    Callback<> openRevivalConfirm;
    bool isRevival = false;
    Callback<> onReceiveFreebie;
    bool isEnded = false;
    Callback<> backToMyShop;
    bool isMyShop = false;
    bool fromDeroverShop = false;
    bool fromCreatorShop = false;
    Ref<ShopSceneProxy> shopSceneProxy;
};

/// The shop scene's view of the controller of the open theme screen. The scene makes one each time a theme opens and
/// clears it when the theme closes; the try-on previews it drives belong to the scene and outlive it.
class IShopSelector : public AbstractHandler {
public:
    using AbstractHandler::AbstractHandler;

    /// Opens the theme's screen and stage; completes when the screen is up.
    virtual Task<> LoadAsync(ShopSelectorLoad load) = 0;
    /// Shows the revival button in place of the draw button, or the draw button again.
    virtual void SetRevival(bool isRevival) = 0;
    /// Shows the theme's free sample offer, when it has one.
    virtual void OpenFreebiePopup() = 0;
    /// The first gacha's selection, which an island theme puts off until the island stands.
    virtual void DisplayLayer() = 0;
    /// `Clear`, and the island preview's own objects go too.
    virtual void Dispose() = 0;
    /// Closes the screen and the stage, and stops what the controller still runs.
    virtual void Clear() = 0;
    /// The back key; true asks the scene to close the theme.
    virtual bool OnBack() = 0;
};

} // namespace Verant::Pomlet
