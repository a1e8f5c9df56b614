/*
 * Opens the shop's front page, the news layer, and the smaller layers that hang from it.
 * OpenShopNewsLayer loads the shop list, filters it through ShopSceneRules, wires the layer's
 * callbacks to the scene's methods and then replays what earlier steps left in members, such as
 * the last opened theme and the pending gacha list. The announcement popup is separate and is
 * remembered as read in local data.
 */
#include "app/shop/ShopScene.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/NotAvailable.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/schedules/GachaAnnouncePopupMasterRepository.h"
#include "app/shop/ShopSceneRules.h"
#include "app/shop/top/ShopNewsLayer.h"
#include "app/shop/top/ShopPickupDetailLayer.h"
#include "app/shopmodel/ShopModel.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/ticker/GlobalTelopBar.h"

#include "app/yamishop/YamiShopHandler.h"
#include "enum/store_enum.pb.h"
#include "master/gacha_master.pb.h"

namespace Verant::Pomlet {

namespace {

/// The tutorial's arrow stands this far above the spot of the news's banner that it points at.
constexpr Vec2 TutorialNewsArrowOffset{0, 20};

} // namespace

Task<> ShopScene::OpenShopNewsLayer()
{
    // The news comes back only while the shop stays: a theme that gave up as the shop was left shows none over the
    // scene that follows.
    if (Staying().IsCancelled())
        co_return;
    // The load can outlast the shop, hence the second check straight after it: without it the
    // layer would be added over whatever scene came next.
    co_await model->LoadShopListAsync();
    if (Staying().IsCancelled())
        co_return;
    const bool tutorial = model->IsTutorial();
    // The list may be null, in which case the rules get an empty vector and the news is still
    // opened.
    const auto& list = model->GetShopListData();
    std::vector<PomletShopData> themes = ShopSceneRules::NewsThemes(list ? *list : std::vector<PomletShopData>{},
                                                                    tutorial, TimeUtility::CurrentUtc().ToLocal());
    // The stamp gacha is kept in the member, while the news is told only whether there is one.
    shopNewsStampGachaData = ShopSceneRules::LatestStampGacha(model->GetStampGachaData());

    const auto news =
        co_await LayerHandler().AddLayerAsync<ShopNewsLayer>(LayerType::Back, SubLayerType::ShopNewsLayer);
    // This has to be set before UpdateYamiShopStain and StandTutorialBalloonBelowNews are called
    // below, as both reach the news through this member.
    shopNewsLayer = news;
    // The callbacks are bound to the scene and start its tasks without waiting, so a tap returns
    // to the layer at once.
    ShopNewsCallbacks callbacks{
        .onSelectCatalog = {this,
                            [this](const std::string& saleId, ::shop_enum::ShopSaleType) { OnSelectCatalog(saleId); }},
        .onSelectLink = {this, [this](const std::string& link) { OnSelectLink(link); }},
        .onSelectPickup = {this, [this](const PomletShopPickupData& pickup,
                                        Vec3 position) { OnSelectPickup(pickup, position).Forget(); }},
        .onClose = {this, [this] { OnClose(); }},
        .onYamiShop = {this,
                       [this] {
                           if (yamiShopHandler)
                               yamiShopHandler->OpenYamiShopScene(::store_enum::ZIVEVO_SHOP);
                       }},
        .onGuarantee = {this, [this] { OpenGuaranteeGachaLayerFromShop().Forget(); }},
        .onOpenGachaList = {this, [this] { OpenGachaListLayer().Forget(); }},
        .onOpenPackList = {this, [this] { OpenPackList(); }},
        .onOpenChatBot = {this, [this] { OpenChatBot(); }},
    };
    news->Setup(std::move(themes), model->GetShopPickupData(), model->GetShopReleaseData(),
                shopNewsStampGachaData.has_value(), Master().Item(), std::move(callbacks), tutorial,
                lastOpenGachaThemaId.value_or(""), SoundHandler(), proxy, tutorial ? nullptr : skin);
    UpdateYamiShopStain();
    // The ticker runs over the news, which opened after it on the same canvas.
    if (const Ref<GlobalTelopBar> ticker = contentTelopbar.Lock())
        ticker->MoveFront();
    // Setup has already taken the id, so it is dropped here and the next news gets an empty string
    // unless another theme is recorded first.
    lastOpenGachaThemaId.reset();
    // The first-run tutorial points at the news's contents, where its draw waits.
    if (tutorial) {
        PointTutorialArrow(news->ContentsTopRectTransformPosition(), TutorialNewsArrowOffset).Forget();
        // Does nothing if the balloon is not up yet; StartGachaTutorial makes the same call from
        // its side, so the later of the two places it.
        StandTutorialBalloonBelowNews();
    }
    PlayShopBgm();
    // The flag was set when a theme or pack was picked from the gacha list. Clearing it afterwards
    // makes the list come back once, not with each later news.
    if (fromGachaList)
        OpenGachaListLayer().Forget();
    fromGachaList = false;
}

// A missing handler counts as no stain, so the button is then set inactive. The call is harmless
// when the news is closed, because the weak reference locks to null.
void ShopScene::UpdateYamiShopStain()
{
    if (const Ref<ShopNewsLayer> news = shopNewsLayer.Lock())
        news->SetYamiShopButtunActive(yamiShopHandler && yamiShopHandler->IsStainActive(::store_enum::ZIVEVO_SHOP));
}

// Shows at most one announcement, and none during the tutorial. If the first master's id is
// already in the saved list nothing opens, even when further masters follow it.
Task<> ShopScene::OpenAnnouncePopup()
{
    if (model->IsTutorial())
        co_return;
    const auto masters = Master().GachaAnnouncePopup().GetPopupMasters();
    if (masters.empty())
        co_return;
    // Only the first announcement in its term counts; once read, none is shown in its stead.
    const Ref<const ::master::GachaPopupMaster> first = masters.front();
    const std::string readList = LocalData().GetValue<std::string>(LocalSaveKey::ReadShopAnnouncePopupIdList, "");
    if (ShopSceneRules::IsReadPopup(readList, first->id()))
        co_return;
    // The id is saved before the layer is awaited, so a second call during the load finds it read
    // and does not open another popup.
    LocalData().SetValue(LocalSaveKey::ReadShopAnnouncePopupIdList,
                         ShopSceneRules::AddReadPopup(readList, first->id()));
    const auto popup = co_await ImageAnnouncePopupLayer::OpenLayer(Ref(&LayerHandler()));
    popup->Setup(*first, *this);
}

// The pickup is copied into the task because it is needed again after the layer has been awaited,
// when the caller's reference may be gone.
Task<> ShopScene::OnSelectPickup(PomletShopPickupData pickup, Vec3 position)
{
    const auto detail = co_await LayerHandler().AddLayerAsync<ShopPickupDetailLayer>(
        LayerType::Back, SubLayerType::ShopPickupDetailLayer);
    detail->Initialize(Master().Item());
    detail->Setup(pickup, {this, [this](const std::string& link) { OnSelectLink(link); }});
    detail->SetPosition(position);
}

} // namespace Verant::Pomlet
