/*
 * Opens a theme's screen in place of whatever the shop was showing. The detail is loaded first,
 * the item bundles next, and then the news layer is removed and a selector builds the stage under
 * a loading curtain. Each long wait before the selector is followed by a check that the shop was
 * not left. If the detail is missing or the stage fails to load, the player is returned to the
 * news.
 */
#include "app/shop/ShopScene.h"

#include "app/assets/AssetHandler.h"
#include "app/core/LoadingDefine.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/gacha/ticket/LootboxTicketHeaderLayer.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/shop/ShopSceneProxy.h"
#include "app/shop/preview/GachaSelector.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopPomletController.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "app/shopmodel/ShopModel.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "framework/scene/TimeLogger.h"

#include "fashion/fashion.pb.h"
#include "gacha/gacha.pb.h"

#include <set>

namespace Verant::Pomlet {

namespace {

/// Every item the theme's screen can show, each once, in the order its bundles are wanted: the sample outfits, the
/// island's goods, then each gacha's rewards.
std::vector<std::string> ThemeItemIds(const ::gacha::ThemeDetailReply& detail)
{
    std::vector<std::string> ids;
    std::set<std::string> seen;
    // The set remembers what was seen and the vector keeps the order of first sight: a, b, a, c
    // gives a, b, c.
    const auto add = [&](const std::string& id) {
        if (seen.insert(id).second)
            ids.push_back(id);
    };
    for (const auto& coordinate : detail.coorde_info().coordinate_list()) {
        for (const std::string& id : FashionProtoExteinsion::ToIds(coordinate.wearing())) {
            // An outfit can yield empty ids, which name no item to download.
            if (!id.empty())
                add(id);
        }
    }
    for (const auto& item : detail.coorde_info().island_items())
        add(item.item_id());
    for (const ::gacha::DetailInfo& info : detail.detail_info_list()) {
        for (const auto& reward : info.item_list()) {
            for (const auto& item : reward.item_list())
                add(item.item_id());
        }
    }
    return ids;
}

} // namespace

// A gachaId of 0 opens the theme with no gacha preselected. With reload set, the selector is told
// so through its load options.
Task<> ShopScene::OpenGachaDetail(int themeId, int gachaId, bool reload, bool isRevival)
{
    UserEventTracker::GachaEvent(themeId);
    // A finished theme counts as ended unless the caller opens it as a revival. The detail is
    // requested in revival mode if either the caller or IsRevivalGacha says so, which is wider
    // than the isRevival flag handed to the selector.
    isEnded = IsFinished(themeId) && !isRevival;
    const bool revivalMode = isRevival || IsRevivalGacha(themeId);
    co_await model->Gacha().LoadDetailAsync(themeId, revivalMode);
    // A shop left while the theme loaded opens nothing over the scene that follows.
    if (Staying().IsCancelled())
        co_return;
    // Holding the reference here keeps the detail alive across the waits below, and with it the
    // preselected pointer, which points inside it, even if the model loads another theme.
    const Ref<const ::gacha::ThemeDetailReply> detail = model->Gacha().CurrentDetail();
    if (!detail) {
        co_await OpenShopNewsLayer();
        co_return;
    }
    // Taken from the model after the load; OpenRevivalConfirm and OnRevival read it later to know
    // which theme is meant.
    lastOpenGachaThemaId = std::to_string(model->Gacha().CurrentThemeId());
    // A theme opened over another one takes its place: the old screen, stage and gestures go first.
    if (const Ref<IShopSelector> previous = std::exchange(shopSelector, nullptr))
        previous->Clear();

    Ref<IShopSelector> selector;
    {
        const auto curtain = co_await LayerHandler().HoldLoading(LoadingType::Normal);
        Logger().Log("gacha load start");
        co_await ItemAssetsDownloadRequest(ThemeItemIds(*detail));
        Logger().Log("download asset bundle");
        if (Staying().IsCancelled())
            co_return;
        // The news goes only once the bundles are in, so it stays in place behind the curtain
        // during the download.
        co_await LayerHandler().RemoveLayerAsync(CloseMode::Force, LayerType::Back, {SubLayerType::ShopNewsLayer});
        // Stays null when the id is 0 or matches no gacha in the detail.
        const ::gacha::DetailInfo* preselected = nullptr;
        if (gachaId != 0) {
            for (const ::gacha::DetailInfo& info : detail->detail_info_list()) {
                if (info.gacha_id() == gachaId) {
                    preselected = &info;
                    break;
                }
            }
        }
        bgColorIndex = 0;
        const bool tutorial = model->IsTutorial();
        selector = Make<GachaSelector>(AppHandlers(), tutorial, *detail, preselected, shopHomController,
                                       shopPomletController, potItemHolder, &AssetLoader(), SoundHandler(),
                                       pomletEquipmentHandler, tutorial ? nullptr : skin);
        // Published before loading begins, so that OnBack and Unload reach the new selector even
        // while it is still being built.
        shopSelector = selector;
        try {
            co_await selector->LoadAsync({
                .scheme = "gacha/",
                .reload = reload,
                .onAction = {this,
                             [this](const std::string& key, const std::string& value) { OnSelectAction(key, value); }},
                .onSwitchBgColor = {this, [this] { OnSwitchBgColor(); }},
                .resetBg = {this, [this] { ResetBg(); }},
                .onGuarantee = {this, [this](int id) { OpenGuaranteeGachaLayerForGacha(id); }},
                .logger = &Logger(),
                .openRevivalConfirm = {this, [this] { OpenRevivalConfirm().Forget(); }},
                .isRevival = isRevival,
                .onReceiveFreebie = {this, [this] { OnReceiveFreebie().Forget(); }},
                .isEnded = isEnded,
                .backToMyShop = {this, [this] { BackToMyShop(); }},
                .isMyShop = !myCodeFromMyShop.empty(),
                .fromDeroverShop = fromDeroverShop,
                .fromCreatorShop = fromCreatorShop,
                .shopSceneProxy = proxy,
            });
        } catch (const std::exception& error) {
            // A theme whose stage cannot be built is left for the news: its screen and stage go, the previews stay
            // for the next theme, and the curtain goes with the scope.
            Logger().Log(std::string("the theme did not open: ") + error.what());
            selector->Clear();
            // Another theme may have been opened during the load and taken the member; that newer
            // selector must be left in place.
            if (shopSelector == selector)
                shopSelector = nullptr;
            // Carries the failure out of the handler: C++ does not allow co_await inside a catch
            // block, so the news is opened by the check after the curtain has gone.
            selector = nullptr;
        }
        Logger().Log("loaded selector");
    }
    if (!selector) {
        co_await OpenShopNewsLayer();
        co_return;
    }
    BringHeadersToFront();
}

} // namespace Verant::Pomlet
