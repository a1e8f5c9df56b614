#pragma once

#include "app/core/scene/AbstractScene.h"

#include <string>

namespace Verant::Pomlet {

class VoxShopHandler;
class ZevozuzShopHandler;

/// The scene of the members' club's shops. The club's shop room opens it on one of its two shops; its GP header leads
/// to the GP shop, and closing the shop goes back to the park room the player came from.
class VoxShopScene final : public AbstractScene {
public:
    VoxShopScene();
    ~VoxShopScene() override;

    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;
    /// Only when no screen takes the back key: the island.
    void OnBack() override;

    /// Back to the park room of `justBeforeRoomData`, or the island when there is none.
    void OnClose();
    /// A link of the GP shop: "jump/SCENE" with an optional parameter of one or two parts.
    void OnScheme(const std::string& scheme);

    VoxShopHandler* ShopHandler() const { return voxShopHandler.Get(); }

private:
    Task<> ShowHeader();

    Ref<ZevozuzShopHandler> zevozuzShopHandler;
    Ref<VoxShopHandler> voxShopHandler;
    bool leaving = false;
};

} // namespace Verant::Pomlet
