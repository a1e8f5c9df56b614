#pragma once

#include "app/core/AbstractHandler.h"
#include "app/qr/IGetQRHandlers.h"

#include <optional>
#include <string>

namespace Verant::Pomlet {

class QRMainLayer;
class QRPotProxy;

/// The profile card's flow, which the home island keeps while it lives: it opens the card over the island, and reads
/// the invitation link that opened the game. Every card screen reaches the game's services through it.
class QRSceneHandler final : public AbstractHandler, public IGetQRHandlers {
public:
    /// Writes the player's code into the card's shared data.
    QRSceneHandler(IAppHandlers& handlers, ISoundHandler& soundHandler, AssetHandler& assetHandler,
                   MasterHandler& masterHandler);
    ~QRSceneHandler() override;

    /// While the card is open, the island leaves its creatures alone.
    bool IsShow() const;
    /// Whether the card is on its way.
    bool IsOpening() const;
    /// Opens the card; nobody awaits it.
    Task<> OpenQRMainLayer(Ref<QRPotProxy> proxy);
    bool IsVisitQRFirstTime() const;
    void OpenDescription();
    /// Follows an invitation link that opened the game. Right after the first run, a new player is offered the
    /// inviter's friendship at once.
    void OpenQRReadPopup(std::string dynamicLink, bool isFirstVisitedMyIsland);

    ISceneHandler& GetSceneHandler() const override;
    INetworkHandler& GetNetworkHandler() const override;
    ILayerHandler& GetLayerHandler() const override;
    FriendHandler& GetFriendHandler() const override;
    VisitHandler& GetVisitHandler() const override;
    ISoundHandler& GetSoundHandler() const override;
    AssetHandler& GetAssetHandler() const override;
    MasterHandler& GetMasterHandler() const override;
    UserPrefs& GetLocalData() const override;

private:
    Ref<FriendHandler> friendHandler;
    Ref<VisitHandler> visitHandler;
    AssetHandler& assetHandler;
    MasterHandler& masterHandler;
    ISoundHandler& soundHandler;
    Weak<QRMainLayer> mainLayer;
    bool isOpening = false;
};

} // namespace Verant::Pomlet
