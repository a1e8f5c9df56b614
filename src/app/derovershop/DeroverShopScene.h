#pragma once

#include "app/core/scene/AbstractScene.h"

namespace Verant::Pomlet {

class DeroverShopHandler;
class FriendHandler;
class GlobalHeader;
class SettingHandler;
class ZevozuzShopHandler;

/// The scene of one street shop run by the park's shopkeeper. It reads the store that the park kept for it, sets up
/// the currency header and the GP shop behind it, loads the shop through its handler, fetches the goods' pictures
/// and opens the main screen. Leaving the shop is a scene switch that the handler asks for.
class DeroverShopScene final : public AbstractScene {
public:
    DeroverShopScene();
    ~DeroverShopScene() override;

    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;
    /// The back key belongs to the shop's main screen.
    void OnBack() override {}

    DeroverShopHandler* GetShopHandler() const { return streetShopHandler.Get(); }
    ILayerHandler& GetLayerHandler() const { return LayerHandler(); }

private:
    Task<bool> Init();
    Task<> SetupHeader();
    void RemoveRoomData();
    /// Follows a link of the GP shop: another scene is opened with what the link keeps for it, and this shop does
    /// what the link asks of it.
    void OnScheme(const std::string& link);
    void InvokeScheme(const std::string& action);

    Ref<ZevozuzShopHandler> zevozuzShopHandler;
    Ref<FriendHandler> friendHandler;
    Ref<SettingHandler> settingHandler;
    Ref<DeroverShopHandler> streetShopHandler;
    Weak<GlobalHeader> globalHeader;
};

} // namespace Verant::Pomlet
