#pragma once

#include "app/connectcard/ConnectCardSelectThemeLayer.h"
#include "app/core/AbstractHandler.h"
#include "app/shopmodel/DisplayParam.h"
#include "app/sound/VolumeDip.h"

#include <memory>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class ConnectCardSelectCategoryLayer;
class GuaranteeCommentLayer;
class GuaranteeConfirmLayer;
class GuaranteeGachaLayer;
class GuaranteeSelectItemListLayout;
class ISoundHandler;
class ShopModel;

/// The use of a connect card from the gift box: a call that zezジャ takes, in which the player picks a gacha theme
/// among the card's candidates, then an item of that theme's gachas, confirms it and receives it in the present box,
/// and may send zezジャ a few words afterwards. The home island keeps one for as long as it is open. Every step stops
/// once the island has unloaded it, and the music is lowered for the call and restored once.
class ConnectCardHandler final : public AbstractHandler {
public:
    ConnectCardHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler);

    /// Starts the call for the card of `giftKey`; `reloadGiftbox` refreshes the box afterwards. Returns at once.
    void OpenConnectCardLayer(std::string giftKey, std::string homName, Callback<> reloadGiftbox);
    Task<> Unload();

    /// The items of the picked theme's gacha, one list per reward.
    DisplayParamList GetDisplayItems(int gachaId) const;
    bool IsOpen() const { return isOpen; }

private:
    Task<> OpenConnectCardLayerAsync(std::string homName);
    /// The card's candidate themes; false when they could not be loaded or the island has gone meanwhile.
    Task<bool> LoadCandidateThemes();
    Task<> OpenSelectThemeLayer(ChatStatus status);
    void OnSelectThemeItem(int themeId);
    Task<> OpenItemSelectLayer(ChatStatus status);
    void UpdateTab(GuaranteeSelectItemListLayout& list);
    void OnSelectItem(int index, const std::string& itemId);
    Task<> OpenConfirmSelectedItemLayer();
    Task<> ReOpenTheme();
    Task<> OnDecideItem();
    /// A refusal of the server: its words, or the please-choose-again line, and the themes afresh.
    Task<> ShowRefusal(std::string message);
    Task<> OpenCommentLayer();
    Task<> OnReactionComment(std::string comment);
    Task<> OnHangup();
    void OnFinish();
    /// Plays a line of zezジャ's in the theme picker, when it is open.
    void PlayChat(ChatStatus status);
    Task<> CloseLayers(bool themePicker, bool itemPicker, bool confirmation);

    ISoundHandler& soundHandler;
    Ref<ShopModel> model;
    Weak<GuaranteeGachaLayer> guaranteeGachaLayer;
    Weak<GuaranteeConfirmLayer> connectCardConfirmLayer;
    Weak<ConnectCardSelectThemeLayer> connectCardSelectThemeLayer;
    Weak<ConnectCardSelectCategoryLayer> connectCardSelectCategoryLayer;
    Weak<GuaranteeCommentLayer> connectCardCommentLayer;
    std::vector<ConnectCardThemeItemData> connectCardThemeList;
    Callback<> reloadGiftbox;
    int themeId = 0;
    int gachaId = 0;
    std::string selectedItemId;
    std::string giftKey;
    /// The music and the surroundings as they were before the call.
    std::unique_ptr<VolumeDip> volumeDip;
    bool isOpen = false;
    bool unLoaded = false;
};

} // namespace Verant::Pomlet
