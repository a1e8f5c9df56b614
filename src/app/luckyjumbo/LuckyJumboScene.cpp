/*
 * Runs the lottery scene from load to unload: it fetches the shop's info, opens the main screen
 * and then acts on the current sales period. Load has to get the shop info first, since the stock,
 * the saved shop id and the period all depend on it. Two timers work from then on: the model's
 * state timer leads to OnStateChanged, and a stock timer is armed anew by each UpdateStock while
 * sales last. Open screens are held as weak references, so a late callback finds a closed one
 * empty and skips it. OnClose chooses the next scene and sets the flag that stops further polls,
 * while Unload takes down the shop, the header and the layers.
 */
#include "app/luckyjumbo/LuckyJumboScene.h"

#include "app/assets/AssetHandler.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/NotAvailable.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/ParkEntry.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/luckyjumbo/LuckyJumboCurtain.h"
#include "app/luckyjumbo/LuckyJumboMainLayer.h"
#include "app/luckyjumbo/LuckyJumboModel.h"
#include "app/luckyjumbo/LuckyJumboPopups.h"
#include "app/luckyjumbo/LuckyJumboSampleCreatureController.h"
#include "app/luckyjumbo/purchase/LuckyJumboBuyTicketsLayer.h"
#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/street/ParkStreetInfo.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "engine/core/Strings.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "luckyjumbo/luckyjumbo.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboScene);

LuckyJumboScene::LuckyJumboScene() = default;
LuckyJumboScene::~LuckyJumboScene() = default;

void LuckyJumboScene::Describe(Fields& fields)
{
    AbstractScene::Describe(fields);
    FIELDS(skinDefine, creatureController, creatureCamera);
}

const PomletSkinSetting* LuckyJumboScene::Skin() const
{
    return ShownSkin(skinDefine.Get(), LocalData());
}

Task<> LuckyJumboScene::Load(SceneArguments /*args*/)
{
    co_await ReloadAsync(ReloadAssets::Yes, ReloadMaster::No);
    co_await AssetLoader().LoadSoundLoopPointAsync();
    model = Make<LuckyJumboModel>(AppHandlers());
    // The GP shop hands its banners' links back here.
    zevozuzShopHandler = Make<ZevozuzShopHandler>(
        AppHandlers(), SoundHandler(),
        ZevozuzShopHandler::OnScheme{this, [this](const std::string& link) { OnScheme(link); }});
    // The sample controller only keeps its handlers and fits its camera, so it may come first.
    creatureController->Init(*this, creatureCamera);
    PlayLuckyJumboBgm();

    // Without shop info there is nothing to show, so the scene goes to the title and the rest of
    // the load is skipped. By then the model, the shop handler and the creature controller exist,
    // which Unload relies on.
    if (!co_await model->GetLuckyJumboShopInfoAsync()) {
        SceneHandler().LoadScene(SceneType::Title);
        co_return;
    }
    co_await model->UpdateStockAsync();
    co_await OpenMainLayer();

    const std::string shopId = model->GetCurrentShopInfo()->shop_id();
    // The visited flag belongs to one lottery. If the saved id is "A" and the shop now reports
    // "B", the flag is cleared and "B" is saved below; coming back during "B" leaves the flag as
    // it was. This has to come before the switch, whose Exchange case sets the flag again.
    if (LocalData().GetValue<std::string>(LocalSaveKey::LuckyJumboCurrentId, "") != shopId)
        LocalData().SetValue(LocalSaveKey::LuckyJumboVisitedExchange, false);
    LocalData().SetValue(LocalSaveKey::LuckyJumboCurrentId, shopId);

    switch (model->GetState()) {
    case LuckyJumboState::None:
    case LuckyJumboState::Close:
        // The notice is not awaited, so OnClose starts the scene switch while the notice is still
        // up.
        OpenLuckyJumboClosed().Forget();
        OnClose();
        break;
    case LuckyJumboState::Buy:
        // The stock was fetched a few lines above, so passing true only arms the timer for the
        // first poll.
        UpdateStock(true).Forget();
        break;
    case LuckyJumboState::Wait:
        break;
    case LuckyJumboState::Exchange:
        LocalData().SetValue(LocalSaveKey::LuckyJumboVisitedExchange, true);
        break;
    }
    model->SetLuckyJumboStateTimer({this, [this] { OnStateChanged(); }});
    AddCurtain().Forget();
    co_await OpenContentsHeader();
    if (TemporaryData().ContainsKey(TemporaryKey::justBeforeRoomData))
        TemporaryData().Remove(TemporaryKey::justBeforeRoomData);
}

Task<> LuckyJumboScene::OpenMainLayer()
{
    const auto layer = co_await LayerHandler().AddLayerAsync<LuckyJumboMainLayer>(LayerType::Middle,
                                                                                  SubLayerType::LuckyJumboMainLayer);
    // Kept weakly, so once the layer is gone the stock polls and state changes skip it.
    mainLayer = layer;
    layer->Setup({this, [this] { OnMainLayerClose(); }}, model, *this, creatureController, Skin());
}

Task<> LuckyJumboScene::OpenContentsHeader()
{
    const Ref<GlobalHeader> header = co_await LayerHandler().GetContentsHeaderAsync();
    contentHeader = header;
    header->ZevozuzTab().ShowButton(true);
    header->ZevozuzTab().ShowBalloon(true);
    // The action is told which tab was tapped, and only the Veriduz tab opens the GP shop.
    header->UpdateZevozuzButtonAction({this, [this](HeaderTabType type) {
                                           if (type == HeaderTabType::Veriduz)
                                               OpenGpShop();
                                       }});
    header->ShowHeader(true, true);
    header->SetUseEffector(true);
    header->ShowTab(GlobalHeader::SHOWTYPE::Veriduz);
}

void LuckyJumboScene::OnStateChanged()
{
    if (const Ref<LuckyJumboMainLayer> main = mainLayer)
        main->UpdateDisplayByLuckyJumboState();
    // Past the sales, the purchase screen's confirmation finds the sales over and closes it.
    if (model->CheckTerm(LuckyJumboState::Exchange))
        LocalData().SetValue(LocalSaveKey::LuckyJumboVisitedExchange, true);
    // One boundary told; the next one is armed anew, so that a visit through the wait also sees the exchange open.
    model->SetLuckyJumboStateTimer({this, [this] { OnStateChanged(); }});
}

Task<> LuckyJumboScene::Unload()
{
    // The model and the stock timer stop before any layer is removed, so neither calls into
    // screens that are being taken down. After a normal exit OnClose has already made both calls,
    // so they have to bear being repeated.
    model->Unload();
    disposable.Dispose();
    // The handler is made partway through Load, after the first awaits, so it can still be null
    // here.
    if (zevozuzShopHandler)
        co_await zevozuzShopHandler->Unload();
    LayerHandler().CloseGlobalHeader(CloseMode::Force);
    LayerHandler().CloseTelopBar(CloseMode::Force);
    creatureController->Unload();
    co_await LayerHandler().ClearLayerAsync(LayerType::Back);
    co_await LayerHandler().ClearLayerAsync(LayerType::Middle);
    co_await LayerHandler().ForceRemoveLayerAsync(
        LayerType::Middle, {SubLayerType::LuckyJumboCurtain, SubLayerType::LuckyJumboMainLayer,
                            SubLayerType::LuckyJumboPrizeSampleLayer, SubLayerType::LuckyJumboViewMyTicketsLayer,
                            SubLayerType::LuckyJumboBuyTicketsLayer, SubLayerType::LuckyJumboResultLayer,
                            SubLayerType::LuckyJumboPrizeListLayer, SubLayerType::LuckyJumboReceiveConfirmPopupLayer,
                            SubLayerType::LuckyJumboPurchaseCompleteLayer, SubLayerType::Gesture});
    // The base class unloads last, after the layers that this scene opened are gone.
    co_await AbstractScene::Unload();
}

void LuckyJumboScene::OnClose()
{
    creatureController->Unload();
    // Leaving during the exchange period also counts as having visited it, and this is saved even
    // when the checks below return early.
    if (model && model->CheckTerm(LuckyJumboState::Exchange))
        LocalData().SetValue(LocalSaveKey::LuckyJumboVisitedExchange, true);
    // The way to the gift box is already under way, and a second tap of the close button starts no second switch.
    if (toPresentBox || leaving)
        return;
    // Set before the timer is dropped. A stock request may still be awaiting its answer at this
    // point; when it resumes, UpdateStock sees the flag and arms no new timer.
    leaving = true;
    model->Unload();
    disposable.Dispose();
    const auto street = TemporaryData().Find<Park::LuckyJumboTemporaryStreetInfo>(TemporaryKey::LuckyJumboStreetInfo);
    // The way back to the park needs both the gate and the area. If the stored info is absent or
    // either id is empty, the player goes to the Pot scene instead.
    if (!street || street->lottoGateId.empty() || street->lottoAreaId.empty()) {
        SceneHandler().LoadScene(SceneType::Pot);
        return;
    }
    SceneHandler().LoadScene(SceneType::Park, {{"ChangeChatRoomType", ParkDefines::ChangeChatRoomType::Direct},
                                               {"NextGateId", street->lottoGateId},
                                               {"NextAreaId", street->lottoAreaId}});
}

// Works as a chain: each run drops the old timer, fetches the stock unless it is the first run,
// and arms the timer for the next one. The chain ends when the sales period is over, the interval
// is 0 or less, the scene is being left, or the stock has run out by the time the timer fires.
Task<> LuckyJumboScene::UpdateStock(bool start)
{
    if (!model->CheckTerm(LuckyJumboState::Buy))
        co_return;
    // Dropping the old subscription before the await means no earlier timer fires while the
    // request is under way.
    disposable.Dispose();
    if (!start) {
        // A failed request gives no stock; the screens keep their last figures and the next poll
        // is still armed.
        if (const auto stock = co_await model->UpdateStockAsync()) {
            const auto shop = model->GetCurrentShopInfo();
            // Either layer may have closed during the await, so each reference is taken only now
            // and checked.
            if (const Ref<LuckyJumboMainLayer> main = mainLayer)
                main->UpdateViewByStock(stock->stock(), shop->start_countdown());
            if (const Ref<LuckyJumboBuyTicketsLayer> buy = buyTicketsLayer)
                buy->UpdateStock(stock->stock());
        }
    }
    const int interval = model->GetCurrentShopInfo()->stock_update_interval();
    if (interval <= 0 || leaving)
        co_return;
    // Dividing by 1000.0 keeps fractions: an interval of 1500 gives 1.5, where integer division
    // would give 1.
    disposable = Streams::Timer(interval / 1000.0).Subscribe(this, [this](Unit) {
        if (model->CurrentStock() > 0)
            UpdateStock(false).Forget();
    });
}

void LuckyJumboScene::PlayLuckyJumboBgm()
{
    // The skin's own music comes first. With no skin, or a skin without lottery music, the season
    // decides between the winter tune and the usual one.
    const PomletSkinSetting* skin = Skin();
    if (skin && skin->luckyJumboBgm)
        SoundHandler().PlayBgm(skin->luckyJumboBgm);
    else
        SoundHandler().PlayBgm(ToName(LuckyJumboDefine::GetSeasonType() == LuckyJumboSeason::Winter
                                          ? BgmType::LuckyJumboWinter
                                          : BgmType::LuckyJumbo));
    SoundHandler().Stop(SoundGroup::EnvironmentalBgm);
}

void LuckyJumboScene::OpenGpShop()
{
    zevozuzShopHandler->OpenShopFront({this, [this] { OnCloseGPShop(); }});
}

void LuckyJumboScene::OnCloseGPShop()
{
    // The purchase screen may be open beneath the shop, and its GP figures date from before the
    // visit, so it gets the wallet's current total.
    if (const Ref<LuckyJumboBuyTicketsLayer> buy = buyTicketsLayer)
        buy->ResetOwnGpNum(UserModel().Wallet().TotalZevozuz().Value());
    PlayLuckyJumboBgm();
}

void LuckyJumboScene::OnScheme(const std::string& scheme)
{
    if (scheme.empty())
        return;
    const auto parts = Split(scheme, "/");
    // The action is the third part, so at least three are needed: "jump/lottery/gppack1" passes
    // "gppack1" on, while "jump/gppack1" has only two parts and is ignored.
    if (parts.size() > 2 && parts[0] == "jump")
        SchemeAction(parts[2]);
}

void LuckyJumboScene::SchemeAction(const std::string& action)
{
    const auto parts = Split(action, "/");
    // Only the start of the action is compared, so "gppack" and "gppack1" both open the package
    // shop. Other actions do nothing.
    if (!parts.empty() && parts[0].starts_with("gppack")) {
        zevozuzShopHandler->OpenPackageShop({this, [this] { OnCloseGPShop(); }});
    }
}

Task<> LuckyJumboScene::AddCurtain()
{
    // One curtain is enough: while the earlier one lives, a further call adds none.
    if (curtain)
        co_return;
    const auto sheet =
        co_await LayerHandler().AddLayerAsync<LuckyJumboCurtain>(LayerType::Middle, SubLayerType::LuckyJumboCurtain);
    curtain = sheet;
    sheet->Switch(false);
}

void LuckyJumboScene::SwitchCurtain(bool isOn)
{
    // Load does not wait for the curtain, so a call that comes before it has been added does
    // nothing.
    if (const Ref<LuckyJumboCurtain> sheet = curtain)
        sheet->Switch(isOn);
}

Task<> LuckyJumboScene::OpenLuckyJumboClosed()
{
    // On the front layer, so that it stays while the scene switches away.
    co_await LuckyJumboPopups::Notice(Ref<ILayerHandler>(&LayerHandler()), LayerType::Front,
                                      Localize("店じまいしました\nまたの販売をお楽しみに"), {});
}

} // namespace Verant::Pomlet
