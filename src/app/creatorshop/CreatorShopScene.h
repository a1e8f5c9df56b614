#pragma once

#include "app/core/scene/AbstractScene.h"

namespace Verant::Pomlet {

class CreatorShopHandler;
class CreatorShopObjectLayouter;
class GlobalHeader;
class ZevozuzShopHandler;

/// The scene of a guest creator's shop. It reads the store that the park kept for it, sets up the currency header and
/// the GP shop behind it, loads the shop through its handler, fetches the goods' pictures, builds the creator's stage
/// and opens the main screen. Leaving the shop is a scene switch that the handler asks for.
class CreatorShopScene final : public AbstractScene {
public:
    CreatorShopScene();
    ~CreatorShopScene() override;

    void Describe(Fields& fields) override;
    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;
    /// The back key belongs to the shop's screens.
    void OnBack() override {}

    /// The shop scene brings the player back here by this argument.
    static constexpr std::string_view SchemeParameterFromScene = "creatorshop";

    CreatorShopHandler* GetShopHandler() const { return creatorShopHandler.Get(); }
    const Ref<CreatorShopObjectLayouter>& GetCreatorShopObjectLayouter() const { return creatorShopLayouter; }
    ILayerHandler& GetLayerHandler() const { return LayerHandler(); }

private:
    Task<bool> Init();
    Task<> SetupHeader();
    Task<> LoadCreatorShopAssets();

    Ref<CreatorShopObjectLayouter> creatorShopLayouter;
    Ref<ZevozuzShopHandler> zevozuzShopHandler;
    Ref<CreatorShopHandler> creatorShopHandler;
    Weak<GlobalHeader> globalHeader;
};

} // namespace Verant::Pomlet
