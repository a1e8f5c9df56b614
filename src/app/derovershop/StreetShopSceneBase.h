#pragma once

#include "app/core/scene/AbstractScene.h"
#include "app/derovershop/IGetDeroverShopIslandController.h"
#include "app/derovershop/StreetShopDetail.h"

#include <string_view>

namespace Verant::Pomlet {

class DeroverShopIslandController;
class FriendHandler;
class GlobalHeader;
class SettingHandler;
class StreetShopHandlerBase;
class ZevozuzShopHandler;

/// What every street shop's scene does alike, whoever runs the shop. It builds the stage of the player's own avatar,
/// creature and island on which the goods are tried, reads the store that the park kept for it, sets up the currency
/// header with the GP shop behind it, the friend list and the settings that a present needs, has its shop's handler
/// load the shop, follows the links of the GP shop while the shop is open, and tears it all down again. Leaving the
/// shop is a scene switch that the handler asks for; the back key belongs to the shop's screens. The scene's template
/// names the stage:
///
///     <DeroverShopScene islandController="#stage"> ... <DeroverShopIslandController id="stage" .../>
class StreetShopSceneBase : public AbstractScene,
                            public IGetDeroverShopIslandControllerHandlers,
                            public IGetDeroverShopIslandController {
public:
    StreetShopSceneBase();
    ~StreetShopSceneBase() override;

    void Describe(Fields& fields) override;

    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;
    void OnBack() override {}

    // What the stage needs of the scene.
    IAppHandlers& GetAppHandlers() const override { return AppHandlers(); }
    IUserModel& GetUserModel() const override { return UserModel(); }
    AssetHandler& GetAssetHandler() const override { return AssetLoader(); }
    AwsFileUploader& GetAwsUploader() const override { return AwsUploader(); }
    MasterHandler& GetMasterHandler() const override { return Master(); }
    ISoundHandler& GetSoundHandler() const override { return SoundHandler(); }
    ILayerHandler& GetLayerHandler() const override { return LayerHandler(); }
    /// The stage behind the screens.
    DeroverShopIslandController& GetIslandController() const override { return *islandController; }

protected:
    /// The shop's own start-up, which begins with `LoadShop`; false when the shop is not opened.
    virtual Task<bool> Init() = 0;
    /// The GP shop of this kind of shop, told of the links followed inside it.
    virtual Ref<ZevozuzShopHandler> CreateZevozuzShopHandler(Callback<void(const std::string&)> onScheme);
    /// The shop's handler, given the scene's friend list, settings and GP shop.
    virtual Ref<StreetShopHandlerBase> CreateShopHandler(Weak<FriendHandler> friendHandler,
                                                         Weak<SettingHandler> settingHandler,
                                                         Weak<ZevozuzShopHandler> zevozuzShop) = 0;
    /// The scene's own type, and the argument by which a scene opened from one of its links brings the player back.
    virtual SceneType OwnSceneType() const = 0;
    virtual std::string_view SchemeParameterFromScene() const = 0;

    /// Everything up to the shop's detail, in order, the stage first; false when the shop is not opened, which is then
    /// being left. The shop's music plays once the detail has named it.
    Task<bool> LoadShop();
    /// The last steps of the start-up, once the main screen is open.
    void FinishOpening();
    /// Takes down what the shop built as the scene unloads, before its screens are cleared: the stage, the shop's
    /// polls, the GP shop and the friend list.
    virtual Task<> Dispose();

    StreetShopHandlerBase& ShopHandler() const { return *shopHandler; }
    const Ref<DeroverShopIslandController>& IslandController() const { return islandController; }
    ZevozuzShopHandler& GpShop() const { return *zevozuzShopHandler; }
    const Weak<GlobalHeader>& Header() const { return globalHeader; }

private:
    void RemoveRoomData();
    Task<> SetupHeader();
    DeroverShopIdInfo ReadIdInfo() const;
    /// Follows a link of the GP shop: another scene is opened with what the link keeps for it, and this shop does
    /// what the link asks of it.
    void OnScheme(const std::string& link);
    void InvokeScheme(const std::string& action);

    Ref<DeroverShopIslandController> islandController;
    Ref<ZevozuzShopHandler> zevozuzShopHandler;
    Ref<FriendHandler> friendHandler;
    Ref<SettingHandler> settingHandler;
    Ref<StreetShopHandlerBase> shopHandler;
    Weak<GlobalHeader> globalHeader;
};

} // namespace Verant::Pomlet
