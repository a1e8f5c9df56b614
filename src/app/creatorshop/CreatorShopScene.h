#pragma once

#include "app/creatorshop/CreatorShopObjectLayouter.h"
#include "app/derovershop/StreetShopSceneBase.h"

namespace Verant::Pomlet {

class PomletSkinDefine;

class CreatorShopHandler;
class CreatorShopObjectLayouter;

/// The scene of a guest creator's shop: once the shop has loaded, it fetches the goods' pictures, builds the creator's
/// stage and opens the main screen. Its GP shop ends an enjoy pack's purchase on a popup of its own.
class CreatorShopScene final : public StreetShopSceneBase, public IGetCreatorShopObjectLayouter {
public:
    CreatorShopScene();
    ~CreatorShopScene() override;

    void Describe(Fields& fields) override;

    /// The shop scene brings the player back here by this argument.
    static constexpr std::string_view FromSceneArgument = "creatorshop";

    CreatorShopHandler* GetShopHandler() const { return creatorShopHandler.Get(); }
    const Ref<CreatorShopObjectLayouter>& GetCreatorShopObjectLayouter() const override { return creatorShopLayouter; }

protected:
    Task<> Dispose() override;
    Task<bool> Init() override;
    Ref<ZevozuzShopHandler> CreateZevozuzShopHandler(Callback<void(const std::string&)> onScheme) override;
    Ref<StreetShopHandlerBase> CreateShopHandler(Weak<FriendHandler> friendHandler, Weak<SettingHandler> settingHandler,
                                                 Weak<ZevozuzShopHandler> zevozuzShop) override;
    SceneType OwnSceneType() const override { return SceneType::CreatorShopScene; }
    std::string_view SchemeParameterFromScene() const override { return FromSceneArgument; }

private:
    Task<> LoadCreatorShopAssets();

    Ref<CreatorShopObjectLayouter> creatorShopLayouter;
    /// The seasonal looks, for the screens that the shop's board leads to.
    Ref<PomletSkinDefine> skinDefine;
    Ref<CreatorShopHandler> creatorShopHandler;
};

} // namespace Verant::Pomlet
