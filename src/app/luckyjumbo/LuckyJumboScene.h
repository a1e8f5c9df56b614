#pragma once

#include "app/core/scene/AbstractScene.h"
#include "app/luckyjumbo/IGetLuckyJumboHandlers.h"
#include "app/luckyjumbo/ILuckyJumboOpenLayer.h"
#include "engine/core/Subscription.h"

#include <string>

namespace luckyjumbo {
class BuyReply;
}
namespace Engine {
class Camera;
}

namespace Verant::Pomlet {

class GlobalHeader;
class LuckyJumboBuyTicketsLayer;
class LuckyJumboCurtain;
class LuckyJumboMainLayer;
class LuckyJumboModel;
class LuckyJumboPrizeListLayer;
class LuckyJumboReceiveConfirmPopupLayer;
class LuckyJumboResultLayer;
class LuckyJumboSampleCreatureController;
class PomletSkinDefine;
struct PomletSkinSetting;

/// The numbered lottery: its main screen with the term's dates, stock and prizes, and the screens it leads to, the
/// ticket purchase, the player's tickets, the draw with its results and the receipt of prizes. It keeps the stock
/// fresh while tickets are on sale, tells the main screen when the period changes, and returns the player to the
/// park's spot they came from, or to the island.
class LuckyJumboScene final : public AbstractScene, public IGetLuckyJumboHandlers, public ILuckyJumboOpenLayer {
public:
    LuckyJumboScene();
    ~LuckyJumboScene() override;

    void Describe(Fields& fields) override;
    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;

    /// Leaves the lottery for the park's spot or the island.
    void OnClose();
    /// An in-app link that the GP shop forwards: "jump/<scene>/gppack..." opens the package shop.
    void OnScheme(const std::string& scheme);

    IAppHandlers& GetAppHandlers() const override { return AppHandlers(); }
    ISoundHandler& GetSoundHandler() const override { return SoundHandler(); }
    MasterHandler& GetMasterHandler() const override { return Master(); }
    ILayerHandler& GetLayerHandler() const override { return LayerHandler(); }

    void OpenHelp() override;
    void OpenPrizeSample(Callback<> onClose) override;
    void OpenBuyTickets() override;
    void OpenViewMyTickets() override;
    void OpenResult() override;

    const Ref<LuckyJumboModel>& Model() const { return model; }

private:
    const PomletSkinSetting* Skin() const;
    Task<> OpenMainLayer();
    Task<> OpenContentsHeader();
    void OnMainLayerClose() { OnClose(); }
    void OnStateChanged();
    /// One poll of the stock; `start` skips the call, since the load has just made it.
    Task<> UpdateStock(bool start);
    void PlayLuckyJumboBgm();
    void OpenGpShop();
    void OnCloseGPShop();
    void SchemeAction(const std::string& action);
    Task<> AddCurtain();
    void SwitchCurtain(bool isOn);
    Task<> OpenLuckyJumboClosed();

    // The flows of the main screen's buttons.
    Task<> OpenHelpFlow();
    Task<> OpenPrizeSampleFlow(Callback<> onClose);
    Task<> PrepareSampleCreatures();
    Task<> OpenBuyTicketsFlow();
    Task<> OpenBuyGpConfirm();
    Task<> OnPurchaseSucceeded(Ref<const ::luckyjumbo::BuyReply> reply);
    Task<> OpenViewMyTicketsFlow();
    Task<> OpenResultFlow();
    void ReceivePrize();
    Task<> ReceivePrizeFlow();
    Task<> OpenReceiveConfirm();
    void CloseReceivedScreens();
    void OpenPresentBox();
    Task<> OpenOutOfExchangeDataPopup();

    Ref<PomletSkinDefine> skinDefine;
    Ref<LuckyJumboSampleCreatureController> creatureController;
    Ref<Camera> creatureCamera;
    Ref<LuckyJumboModel> model;
    /// The GP shop over the lottery, made at its first use.
    Ref<class ZevozuzShopHandler> zevozuzShopHandler;
    Weak<GlobalHeader> contentHeader;
    Weak<LuckyJumboMainLayer> mainLayer;
    Weak<LuckyJumboBuyTicketsLayer> buyTicketsLayer;
    Weak<LuckyJumboResultLayer> resultLayer;
    Weak<LuckyJumboPrizeListLayer> prizeListLayer;
    Weak<LuckyJumboReceiveConfirmPopupLayer> receiveConfirmLayer;
    Weak<LuckyJumboCurtain> curtain;
    ScopedSubscription disposable;
    bool toPresentBox = false;
    bool leaving = false;
};

} // namespace Verant::Pomlet
