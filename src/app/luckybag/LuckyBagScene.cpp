/*
 * Opens, runs and leaves the lucky-bag shop. Load builds the models and handlers, fetches the shop
 * and then either tells the player that it is closed or prepares the stage and the shop layer,
 * whose buttons come back as callbacks to the methods here. The shop info held by luckyBagModel is
 * the common source for the showcase, the downloads, the banners and the stock timer. UpdateStock
 * keeps itself going through that timer, which Unload stops before it takes the handlers, the
 * stage and the layers apart.
 */
#include "app/luckybag/LuckyBagScene.h"

#include "app/core/ExternalUrl.h"
#include "app/core/Launch.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TemporaryData.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/FadeLayer.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/ParkEntry.h"
#include "app/core/scene/SchemeLink.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/creatures/mini/RambleMiniPomletField.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/gacha/guarantee/GuaranteeHandler.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/luckybag/LuckyBagAnimPlayer.h"
#include "app/luckybag/LuckyBagLayer.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/items/IUserWishlistModel.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/shop/ShopLinks.h"
#include "app/shop/odds/ShopRatioLayer.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopPomletController.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "app/shop/preview/ShopStageGestures.h"
#include "app/shop/preview/ShopTrying.h"
#include "app/shop/theme/ShopImageViewingLayer.h"
#include "app/shopmodel/ShopModel.h"
#include "app/sound/ISoundHandler.h"
#include "app/street/ParkStreetInfo.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/IgnoreBackPopupLayer.h"
#include "app/ui/system/GestureLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"

#include "enum/gacha_enum.pb.h"
#include "enum/luckybag_enum.pb.h"
#include "fashion/fashion.pb.h"
#include "gacha/gacha.pb.h"
#include "gacha/luckybag.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyBagScene);

// Constructor and destructor are defined here because the header merely forward-declares the
// classes behind its Ref members; in this file their full definitions are included.
LuckyBagScene::LuckyBagScene() = default;
LuckyBagScene::~LuckyBagScene() = default;

std::optional<std::string> LuckyBagScene::ShopIdOfScheme(const std::string& scheme)
{
    if (scheme.empty())
        return std::nullopt;
    // The parameter must be a single part: "lucky_shop_id=abc" gives "abc", while
    // "lucky_shop_id=abc,x=1" splits into two parts and gives none.
    const auto parts = Split(scheme, ",");
    if (parts.size() != 1 || !parts[0].starts_with("lucky_shop_id"))
        return std::nullopt;
    // "lucky_shop_id" without "=" names no shop.
    const auto fields = Split(parts[0], "=");
    if (fields.size() < 2)
        return std::nullopt;
    return std::string(fields[1]);
}

void LuckyBagScene::OnCreate()
{
    AbstractScene::OnCreate();
    Launch::Create(SceneType::LuckyBag);
}

// The order matters: the handlers made here use the models, the header must exist before the shop
// layer moves it to the front, and the shop info decides which screen is opened.
Task<> LuckyBagScene::Load(SceneArguments args)
{
    co_await LoadStage();

    std::string scheme = SchemeParameter();
    // The scene argument is a fallback, read when no scheme parameter is set, and just the first
    // argument is looked at. The pointer form of any_cast yields null for a value of another type
    // instead of throwing, so such an argument is ignored.
    if (scheme.empty() && !args.All().empty() && args.All().front().name == "scheme_parameter")
        if (const auto* text = std::any_cast<std::string>(&args.All().front().value))
            scheme = *text;
    defaultShopId = ShopIdOfScheme(scheme);

    const Callback<> close{this, [this] { OnClose(); }};
    shopModel = Make<ShopModel>(AppHandlers(), Shop::MainCategory::Shop, close);
    luckyBagModel = Make<LuckyBagModel>(AppHandlers(), close);
    pomletEquipmentHandler = PomletEquipmentHandler::ForApplication(Provider());
    zevozuzShop = Make<ZevozuzShopHandler>(
        AppHandlers(), SoundHandler(),
        ZevozuzShopHandler::OnScheme{this, [this](const std::string& link) { OnScheme(link); }});
    guaranteeHandler = Make<GuaranteeHandler>(AppHandlers(), SoundHandler(), shopModel);
    SetUpStage({this, [this] { PlayLuckyBagShopBgm(); }});
    co_await OpenHeader();
    // Without an id from the scheme an empty one is passed, and whatever shop the model then holds
    // is opened.
    co_await luckyBagModel->LoadShopInfoAsync(defaultShopId.value_or(""));
    // An empty id means that no shop is held. The check protects OpenLuckybagLayer, which reads
    // the current shop info without testing it.
    if (luckyBagModel->CurrentShopId().empty())
        co_await OpenClosedShopPopup();
    else
        co_await OpenLuckybagLayer();
    // Done in both cases, so the stage's gestures exist behind the closed-shop popup too.
    if (!gestureLayer)
        co_await OpenGestureLayer();
}

Task<> LuckyBagScene::OpenHeader()
{
    const Ref<GlobalHeader> header = co_await LayerHandler().GetContentsHeaderAsync();
    // The member is weak, so the scene does not keep the header alive; later uses lock it and skip
    // their step if it is gone.
    contentHeader = header;
    header->ShowTab(GlobalHeader::SHOWTYPE::Veriduz);
    header->ZevozuzTab().ShowButton(true);
    header->ZevozuzTab().ShowBalloon(true);
    header->UpdateZevozuzButtonAction({this, [this](HeaderTabType type) {
                                           if (type == HeaderTabType::Veriduz)
                                               zevozuzShop->OpenShop();
                                       }});
    header->ShowHeader(true, true);
    header->SetUseEffector(true);
    header->ShowTab(GlobalHeader::SHOWTYPE::Veriduz);
    header->SetCurrencyTabPositionUp();
}

Task<> LuckyBagScene::OpenClosedShopPopup()
{
    // The popup's one button leads to the Pot scene, so a player who finds the shop closed is not
    // left on an empty stage.
    const auto popup =
        co_await LayerHandler().AddLayerAsync<IgnoreBackPopupLayer>(LayerType::Front, SubLayerType::IgnoreBackPopup);
    popup->Setup(
        Localize("店じまいしました。\nまたストリートのどこかで\n気まぐれに出店するかもしれません。\n次回の出店を"
                 "お楽しみに。"),
        Localize("O K"), {this, [this] { SceneHandler().LoadScene(SceneType::Pot); }});
}

// The balloon is hidden when the status is AVAILABLE and shown for every other status. Without a
// header or a shop it stays as OpenHeader left it.
void LuckyBagScene::ShowGpBalloon()
{
    const auto& shop = luckyBagModel->CurrentShopInfo();
    if (const Ref<GlobalHeader> header = contentHeader.Lock(); header && shop)
        header->ZevozuzTab().ShowBalloon(shop->tenjou_status() != ::luckybag_enum::AVAILABLE);
}

// Needs a shop: the info is dereferenced without a test. Each call builds a new object from what
// the model holds at that moment.
Ref<LuckyBagLayoutData> LuckyBagScene::NewLayoutData() const
{
    return MakeShared<LuckyBagLayoutData>(*luckyBagModel->CurrentShopInfo(), Master().Item());
}

std::vector<std::string> LuckyBagScene::DownloadIds() const
{
    std::vector<std::string> ids;
    // Drops empty ids and repeats while keeping the order of first sight: a, b, a becomes a, b. An
    // item that is both worn in an outfit and listed for sale is thus requested once.
    const auto add = [&ids](const std::string& id) {
        if (!id.empty() && std::ranges::find(ids, id) == ids.end())
            ids.push_back(id);
    };
    const auto& shop = *luckyBagModel->CurrentShopInfo();
    for (const auto& coordinate : shop.coorde_info().coordinate_list())
        for (const std::string& id : FashionProtoExteinsion::ToIds(coordinate.wearing()))
            add(id);
    for (const auto& item : shop.coorde_info().island_items())
        add(item.item_id());
    for (const auto& item : shop.item_list())
        add(item.item_id());
    return ids;
}

Task<> LuckyBagScene::OpenLuckybagLayer()
{
    const Ref<LuckyBagLayoutData> data = NewLayoutData();
    ShowGpBalloon();
    // Made before the layer, because the layer's callbacks lead to UpdateItem, which uses trying
    // without a null test.
    trying = Make<ShopTrying>(shopHomController, potItemHolder, shopPomletController, Master());
    // Waited for before any figure is built, so that the assets of the outfits, the island items
    // and the listed items have been requested first.
    co_await ItemAssetsDownloadRequest(DownloadIds());
    const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty();
    // A player without a main creature gives an empty colour list; the avatar is still built, and
    // the creature step further down is skipped.
    const std::vector<Color> mainColors = main ? main->Colors() : std::vector<Color>{};
    const auto& stage = luckyBagModel->CurrentShopInfo()->coorde_info();
    // The avatar wears the first outfit of the shop. The size is tested first, since index 0 of an
    // empty list is out of range.
    if (shopHomController && stage.coordinate_list_size() > 0) {
        co_await shopHomController->CreateAsync(::gacha_enum::MIX, stage.coordinate_list(0), mainColors);
        shopHomController->ResetOrderInLayer();
    }
    if (potItemHolder) {
        // A shop without island items switches the holder off instead of building an empty island.
        if (stage.island_items().empty()) {
            potItemHolder->SetDeactive();
        } else {
            potItemHolder->SetActive();
            co_await potItemHolder->CreateAsync({stage.island_items().begin(), stage.island_items().end()}, "LuckyBag");
        }
    }
    shopPomletController->Clear();
    const DisplayParamList showcase = GetShowcaseItems();
    // One item of this category is enough to bring the main creature onto the stage. Looking at
    // the front record suffices, as GetShowcaseItems puts a single record into each entry.
    const bool pomletItems = std::ranges::any_of(showcase, [](const std::vector<DisplayParam>& entry) {
        return !entry.empty() && entry.front().category == ::item_enum::pomlet_fashion;
    });
    if (pomletItems && main)
        co_await CreatePomlet(main);
    if (potItemHolder)
        potItemHolder->ChangeViewMode(true);

    luckyBagLayer =
        co_await LayerHandler().AddLayerAsync<LuckyBagLayer>(LayerType::Middle, SubLayerType::LuckyBagLayer);
    luckyBagLayer->SetTryDelegate({
        .onSelectTab = {this, [this](::item_enum::ItemCategory category) { OnSelectFocusTab(category); }},
        .onSelectItem = {this, [this](int index, const std::string& id) { OnSelectItem(index, id); }},
        .isEquipped = {this, [this](int index, const std::string& id) { return IsItemEquipped(index, id); }},
        .onSwitchBg = {this, [this] { OnSwitchBgColor(); }},
        .resetBg = {this, [this] { ResetBg(); }},
        .onShowUi = {this, [this] { OnSelectShow(); }},
        .onSelectImage = {this, [this](int index) { OpenLargeBanner(index).Forget(); }},
        .onSelectPmolet = {this,
                           [this](const PomletProperty& pomlet) {
                               // The creature is looked up again by its uid, because UpdatePomlet
                               // needs a Ref that it can hold across its waits, while the callback
                               // receives a mere reference.
                               UpdatePomlet(UserModel().Account().GetPomletProperty(pomlet.PomletUid())).Forget();
                           }},
        .onResetPomlet = {this, [this] { OnRestPomlet().Forget(); }},
        .onUndoPomlet = {this, [this] { OnUndoPomlet().Forget(); }},
        .onOpenStorage = {this, [this] { OpenPomletStorage(); }},
        .homOn = {this,
                  [this](bool isOn) {
                      if (shopHomController)
                          shopHomController->Hide(isOn);
                  }},
        .pomletOn = {this, [this](bool isOn) { OnTogglePomlet(isOn); }},
    });
    luckyBagLayer->Setup(
        SoundHandler(), data, showcase, UserModel().Account().IslandPomletPropertyList(),
        {
            .onBuy = {this, [this](const ProductLayoutInfo& info) { OnBuyBag(info); }},
            .onTry = {this, [this] { OnTry(); }},
            .onRatio = {this, [this] { OpenLuckyBagRatio().Forget(); }},
            .onReload = {this, [this] { UpdateStock(true).Forget(); }},
            .onClose = {this, [this] { OnLuckybagLayerClose(); }},
            .onHelp = {this, [this] { OpenLuckybagHelp().Forget(); }},
            .guarantee = {this, [this](const LuckyBagLayoutData& layout) { OpenGuarantee(layout).Forget(); }},
        },
        skin);
    // The first callback reports whether undo is possible and the second whether reset is. They
    // are set once the layer exists, as the layer's buttons are what they switch.
    shopPomletController->SetDelegate({this,
                                       [this](bool value) {
                                           if (luckyBagLayer)
                                               luckyBagLayer->EnableUndo(value);
                                       }},
                                      {this, [this](bool value) {
                                           if (luckyBagLayer)
                                               luckyBagLayer->EnableReset(value);
                                       }});
    // The same property that OnSelectShow hands over again when a hidden layer is brought back.
    if (potItemHolder)
        potItemHolder->SetFooterHeight(luckyBagLayer->WorldHeightProperty());
    // The header was opened before this layer, so it is brought to the front again after the layer
    // has been added.
    if (const Ref<GlobalHeader> header = contentHeader.Lock())
        header->MoveFront();
    // The shop info has just been loaded, so false starts the timer without asking for the stock a
    // second time.
    co_await UpdateStock(false);
}

Task<> LuckyBagScene::OpenGestureLayer()
{
    const Ref<GestureLayer> gestures =
        co_await LayerHandler().AddLayerAsync<GestureLayer>(LayerType::Back, SubLayerType::Gesture);
    gestureLayer = gestures;
    stageGestures = Make<ShopStageGestures>(shopHomController, shopPomletController, potItemHolder);
    stageGestures->RegisterGestures(*gestures);
}

// Without a shop the list is empty, which OpenLuckybagLayer reads as having no creature items. The
// order is that of the shop's item list.
DisplayParamList LuckyBagScene::GetShowcaseItems() const
{
    DisplayParamList showcase;
    if (const auto& shop = luckyBagModel->CurrentShopInfo())
        for (const auto& item : shop->item_list())
            showcase.push_back({DisplayParam::FromItem(Master().Item(), UserModel(), item.item_id(), 0)});
    return showcase;
}

Task<> LuckyBagScene::UpdateStock(bool isRequest)
{
    // The pending timer is dropped first. A reload by hand therefore restarts the wait instead of
    // adding a second timer beside the old one.
    disposable.Dispose();
    if (isRequest) {
        // If no stocks come back, the layer keeps the numbers it shows, and the timer below is
        // still set, so the next round tries again.
        if (const auto stocks = co_await luckyBagModel->UpdateStockAsync(); stocks && luckyBagLayer)
            luckyBagLayer->UpdateStock({stocks->stock_list().begin(), stocks->stock_list().end()});
    }
    const auto& shop = luckyBagModel->CurrentShopInfo();
    // An interval of zero or less means no automatic update; without this test the timer would
    // fire at once, over and over.
    if (!shop || shop->stock_update_interval() <= 0)
        co_return;
    // Each firing calls UpdateStock(true), which sets the next timer. Dividing by 1000.0 keeps the
    // fraction: 1500 becomes 1.5, where whole-number division would give 1.
    disposable = Streams::Timer(shop->stock_update_interval() / 1000.0).Subscribe(this, [this](Unit) {
        UpdateStock(true).Forget();
    });
}

void LuckyBagScene::OnLuckybagLayerClose()
{
    OnClose();
}

void LuckyBagScene::OnClose()
{
    const auto street = TemporaryData().Find<Park::LuckyBagTemporaryStreetInfo>(TemporaryKey::LuckyBagStreetInfo);
    // Both ids are needed to find the way back to the street. If the info is missing or either id
    // is empty, the player goes to the Pot scene instead.
    if (street && !street->gateId.empty() && !street->areaId.empty()) {
        SceneHandler().LoadScene(SceneType::Park, {{"ChangeChatRoomType", ParkDefines::ChangeChatRoomType::Direct},
                                                   {"NextGateId", street->gateId},
                                                   {"NextAreaId", street->areaId}});
        return;
    }
    SceneHandler().LoadScene(SceneType::Pot);
}

void LuckyBagScene::OnBack()
{
    // While a result is on show the shop is not left under it.
    if (animPlayer && animPlayer->Disposable())
        return;
    SceneHandler().LoadScene(SceneType::Pot);
    AbstractScene::OnBack();
}

Task<> LuckyBagScene::OpenLuckybagHelp()
{
    const auto page =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    co_await page->Setup(ExternalUrlPage::HelpLuckyBag, true, {}, {});
}

// With no odds, or an empty list of them, nothing is opened and the music stays. Otherwise the
// island item music plays while the odds are up, and the last callback brings the bazaar music
// back.
Task<> LuckyBagScene::OpenLuckyBagRatio()
{
    const std::optional<Ratio> ratio = co_await shopModel->LoadLuckyBagRatioAsync(luckyBagModel->CurrentShopId());
    if (!ratio || ratio->RatioLists.empty())
        co_return;
    const auto odds =
        co_await LayerHandler().AddLayerAsync<ShopRatioLayer>(LayerType::Middle, SubLayerType::ShopRatioLayer);
    odds->Setup(
        false, ::gacha_enum::GACHA_TYPE_UNKNOWN, *ratio,
        {
            .onSelect = {this, [this](const std::string& itemId) { OpenItemDetail(itemId); }},
            .isWishedItem = {this,
                             [this](const std::string& itemId) {
                                 return UserModel().Wishlist().GetWishedProperty(itemId);
                             }},
            .onWish = {this,
                       [this](const std::string& itemId, bool wished) { OnToggleItemWish(itemId, wished).Forget(); }},
            .getItemHavingCount = {this, [this](const std::string& itemId) { return GetItemHavingCount(itemId); }},
        },
        isTryMode, {this, [this] {
                        if (potItemHolder)
                            potItemHolder->PlayBazaarTopBgm();
                    }});
    if (potItemHolder)
        potItemHolder->PlayIslandItemBgm();
}

// The banner on the layer is stopped while the viewer is open and set going again by the second
// callback. Turning a page in the viewer moves the layer's banner along, so both show the same
// picture afterwards.
Task<> LuckyBagScene::OpenLargeBanner(int index)
{
    if (luckyBagLayer)
        luckyBagLayer->SetPlayBanner(false);
    std::vector<std::string> images;
    std::vector<std::string> descriptions;
    for (const auto& banner : luckyBagModel->CurrentShopInfo()->banner_list()) {
        // A banner without a large picture falls back to its normal one. Each banner adds one
        // entry to both lists, so an index means the same banner in images and descriptions.
        images.push_back(banner.large_image_url().empty() ? banner.image_url() : banner.large_image_url());
        descriptions.push_back(banner.description());
    }
    const auto viewer = co_await LayerHandler().AddLayerAsync<ShopImageViewingLayer>(
        LayerType::Middle, SubLayerType::ShopImageViewingLayer);
    viewer->SetDelegate({this, [this](int page) {
                             if (luckyBagLayer)
                                 luckyBagLayer->MoveToPanel(page);
                         }});
    viewer->Setup(index,
                  {this,
                   [this] {
                       if (luckyBagLayer)
                           luckyBagLayer->SetPlayBanner(true);
                   }},
                  std::move(images), std::move(descriptions));
}

void LuckyBagScene::OpenItemDetail(const std::string& itemId)
{
    Service().ItemDetail().Open(itemId, true, ItemLockStatus::Hide);
}

int LuckyBagScene::GetItemHavingCount(const std::string& itemId) const
{
    return UserModel().Own().HavingCount(itemId);
}

// The id is taken by value: the odds layer passes a reference and does not wait, so the coroutine
// needs its own copy. The toast appears if the failure callback was not called, and its text
// follows the wished flag.
Task<> LuckyBagScene::OnToggleItemWish(std::string itemId, bool wished)
{
    bool failed = false;
    co_await UserModel().Operator().CheckWishListAsync(itemId, wished, {this, [&failed](auto&&...) { failed = true; }});
    if (!failed)
        LayerHandler().AddExclusiveToast(ToastType::None,
                                         wished ? Localize("ウィッシュリストに追加されました")
                                                : Localize("ウィッシュリストから削除しました"),
                                         ToastTag::WishList);
}

// The layout is a copy, as the caller does not wait while the odds load. It then moves into the
// callback, which refreshes the product from it once the pick has been made.
Task<> LuckyBagScene::OpenGuarantee(LuckyBagLayoutData data)
{
    const std::optional<Ratio> ratio = co_await shopModel->LoadLuckyBagRatioAsync(luckyBagModel->CurrentShopId());
    // Without the odds there is nothing to pick from: the way to the pick stays.
    if (!ratio || ratio->RatioLists.empty()) {
        if (luckyBagLayer)
            luckyBagLayer->ShowGuaranteeButton();
        co_return;
    }
    const auto& shop = luckyBagModel->CurrentShopInfo();
    guaranteeHandler->OpenGuaranteeGachaLayer(shop->shop_name(), shop->shop_id(),
                                              UserModel().Account().HomName().Value(),
                                              {this,
                                               [this, layout = MakeShared<LuckyBagLayoutData>(std::move(data))](int) {
                                                   if (luckyBagLayer)
                                                       luckyBagLayer->RefreshProduct(layout, true);
                                               }},
                                              *ratio);
}

// A link needs "jump" and a known scene; anything else is ignored. With further parts,
// "jump/<scene>/a/b" passes "a/b" on, and parts after the fourth are dropped.
void LuckyBagScene::OnScheme(const std::string& link)
{
    if (link.empty())
        return;
    const auto parts = Split(link, "/");
    if (parts.size() < 2 || parts[0] != "jump")
        return;
    // Only the scenes a player may be sent to: a link names no other.
    const std::optional<SceneType> scene = SchemeLink::TryParseSceneType(parts[1]);
    if (!scene)
        return;
    // An action for the scene already on screen is carried out in place, without loading the scene
    // again. A link without an action goes on to LoadScene even for the current scene.
    if (parts.size() > 2 && *scene == SceneHandler().CurrentScene()) {
        SchemeAction(std::string(parts[2]));
        return;
    }
    if (parts.size() > 2) {
        std::string parameter(parts[2]);
        if (parts.size() > 3)
            parameter += "/" + std::string(parts[3]);
        // Stored before the scene is loaded, because the next scene reads it while loading, as
        // Load does here.
        SetSchemeParameter(parameter);
    }
    SceneHandler().LoadScene(*scene, {{"fromluckybag", true}});
}

void LuckyBagScene::SchemeAction(const std::string& action)
{
    const auto parts = Split(action, ",");
    if (parts.size() == 2 && parts[0].starts_with("theme_id=") && parts[1].starts_with("gacha_id=")) {
        // Both prefixes are 9 characters long, so substr(9) leaves the value. Text that is not a
        // number becomes 0: "theme_id=12,gacha_id=x" is passed on as "theme_id=12,gacha_id=0".
        const int themeId = ParseInt(parts[0].substr(9)).value_or(0);
        const int gachaId = ParseInt(parts[1].substr(9)).value_or(0);
        SetSchemeParameter("theme_id=" + std::to_string(themeId) + ",gacha_id=" + std::to_string(gachaId));
        SceneHandler().LoadScene(SceneType::Shop);
        return;
    }
    // A single part that begins with "gppack" opens the package shop on top of this scene; any
    // other action does nothing.
    if (parts.size() == 1 && parts[0].starts_with("gppack"))
        zevozuzShop->OpenPackageShop({});
}

// A skin may bring its own music; without a skin, or with none set in it, the standard track
// plays. The environmental sound is stopped in both cases.
void LuckyBagScene::PlayLuckyBagShopBgm()
{
    if (skin && skin->luckyBagBgm)
        SoundHandler().PlayBgm(skin->luckyBagBgm);
    else
        SoundHandler().PlayBgm(BgmType::LuckyBag);
    SoundHandler().Stop(SoundGroup::EnvironmentalBgm);
}

Task<> LuckyBagScene::Unload()
{
    // Stopped first, so that no stock update starts while the waits below take the scene apart.
    disposable.Dispose();
    LeaveStage();
    // The handlers are tested because they stay null until Load has made them, and the scene may
    // be left before that.
    if (guaranteeHandler)
        co_await guaranteeHandler->Unload();
    TearDownStage();
    if (pomletEquipmentHandler)
        co_await pomletEquipmentHandler->Unload();
    if (zevozuzShop)
        co_await zevozuzShop->Unload();
    LayerHandler().CloseGlobalHeader(CloseMode::Force);
    LayerHandler().CloseTelopBar(CloseMode::Force);
    co_await LayerHandler().ClearLayerAsync(LayerType::Back);
    co_await LayerHandler().ClearLayerAsync(LayerType::Middle);
    if (stageGestures)
        stageGestures->UnregisterGestures();
    // The member is emptied before the layer is closed, so nothing that runs during Close finds
    // the old layer there, and a later Load opens a new one.
    if (const Ref<GestureLayer> gestures = std::exchange(gestureLayer, nullptr))
        gestures->Close();
}

} // namespace Verant::Pomlet
