/*
 * Runs the shop scene from entry to exit: reads how the shop was reached, builds the model, stage,
 * handlers and headers, and chooses the first screen. An interrupted draw comes before a linked
 * theme, and a linked theme before the news with its packs, revival list or tutorial. Back and
 * close lead to the scene the player came from, and both are refused while a draw's receipt is on
 * show. Unload undoes the setup, starting with the subscriptions and ending with the layers.
 */
#include "app/shop/ShopScene.h"
#include "app/giftcatalog/GiftCatalogHandler.h"

#include "app/assets/AssetHandler.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/TemporaryData.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/FadeLayer.h"
#include "app/core/scene/SchemeLink.h"
#include "app/core/scene/VisitType.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/creatures/mini/RambleMiniPomletField.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/field/tree/ExtraRewardHandler.h"
#include "app/gacha/guarantee/GuaranteeHandler.h"
#include "app/gacha/ticket/LootboxTicketHeaderLayer.h"
#include "app/gpshop/CreatorShopZevozuzShopHandler.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/shop/IShopSelector.h"
#include "app/shop/ShopSceneProxy.h"
#include "app/shopmodel/ShopModel.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/visitor/VisitHandler.h"
#include "app/yamishop/YamiShopHandler.h"
#include "engine/async/Wait.h"
#include "engine/reactive/Observable.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopScene);

namespace {

constexpr std::int64_t DropRewardToastDelayMilliseconds = 500;

} // namespace

ShopScene::ShopScene() = default;
ShopScene::~ShopScene() = default;

// The order matters: the link and arguments settle the category before the model is built with it,
// and the model must exist before the music, the guarantee handler and the headers, which all use
// it.
Task<> ShopScene::Load(SceneArguments args)
{
    proxy = Make<ShopSceneProxy>(Weak<ShopScene>(this));
    co_await LoadStage();
    newYearDefine = NewYearDefine::Load();
    yamiShopHandler = Make<YamiShopHandler>(AppHandlers());
    // The news, the lot tickets of a replayed draw and a receipt's hint all lead to the catalogue, whichever way the
    // load ends.
    giftCatalogHandler = Make<GiftCatalogHandler>(AppHandlers());

    Shop::MainCategory category = Shop::MainCategory::DuroGacha;
    ApplyParameter(ShopLinks::ReadParameter(SchemeParameter()), category);
    ReadArguments(args, category);
    model = Make<ShopModel>(AppHandlers(), category, Callback<>{this, [this] { OnClose(); }});
    // Cannot move above the model's creation, because PlayMusic asks the model whether this is the
    // tutorial.
    PlayShopBgm();
    pomletEquipmentHandler = PomletEquipmentHandler::ForApplication(Provider());
    visitHandler = Make<VisitHandler>(AppHandlers());
    zevozuzShopHandler = Make<ZevozuzShopHandler>(AppHandlers(), SoundHandler(), GpShopLinks());
    guaranteeHandler = Make<GuaranteeHandler>(AppHandlers(), SoundHandler(), model);
    SetUpStage({this, [this] { PlayShopBgm(); }});
    co_await OpenHeaders(category);

    co_await model->LoadShopListAsync();
    // Known only after the shop list has loaded. Ending here also skips the linked theme, the
    // packs, the announcements and the drop reward toast.
    if (model->PomletShop().ReturnAction()) {
        // A draw the player never saw comes first, and the load ends with it.
        OpenRePlayConfirm().Forget();
        co_await OpenShopNewsLayer();
        co_return;
    }
    if (defaultGachaThemeId != 0) {
        co_await OpenGachaDetail(defaultGachaThemeId, defaultGachaDetailId, false, false);
        // Cleared once used, so the linked theme is not taken for a pending one later.
        defaultGachaThemeId = 0;
    } else {
        co_await OpenShopNewsLayer();
        if (showPack) {
            showPack = false;
            if (fromCreatorShop) {
                // The packs offered by a creator's shop end an enjoy pack's purchase on a way back to it, and closing
                // them closes the gacha shop too, back to the creator.
                zevozuzShopHandler = Make<CreatorShopZevozuzShopHandler>(AppHandlers(), SoundHandler(), GpShopLinks());
                zevozuzShopHandler->OpenPackageShop({this, [this] { OnClose(); }});
            } else if (fromDeroverShop) {
                zevozuzShopHandler->OpenPackageShop({this, [this] { OnClose(); }});
            } else {
                OpenPackList();
            }
        } else if (revivalGiftKey.empty()) {
            // Reached when neither packs nor a revival ticket were asked for.
            StartGachaTutorial().Forget();
        } else {
            OpenRevivalGachaSelectLayer(revivalGiftKey).Forget();
        }
    }
    co_await UserModel().Operator().RemoveNoticeKey(NoticeType::ShopNew);
    co_await OpenAnnouncePopup();
    OpenCheckNewYearCardPopup();
    if (TemporaryData().Get(TemporaryKey::DropExtraRewardToastQuantity, 0) <= 0)
        TemporaryData().Add(TemporaryKey::DropExtraRewardToastQuantity, 0);
    // Has to be made before the toast is scheduled, which uses it after its delay.
    extraRewardHandler = Make<ExtraRewardHandler>(AppHandlers());
    ShowDropRewardToastSoon().Forget();
}

Callback<void(const std::string&)> ShopScene::GpShopLinks()
{
    // A banner of the GP shop that leads into the game goes by the shop's own router.
    return {this, [this](const std::string& link) { OnScheme(link); }};
}

// Turns a parsed link into scene state. The category changes for gacha links alone; the theme,
// pack and revival links leave values that Load acts on later, whereas a ticket list link starts
// its popup at once.
void ShopScene::ApplyParameter(const ShopLinks::ShopParameter& parameter, Shop::MainCategory& category)
{
    if (std::holds_alternative<ShopLinks::VozovoGachaLink>(parameter)) {
        category = Shop::MainCategory::VozovoGacha;
    } else if (const auto* theme = std::get_if<ShopLinks::ThemeLink>(&parameter)) {
        category = Shop::MainCategory::DuroGacha;
        defaultGachaThemeId = theme->themeId;
        defaultGachaDetailId = theme->gachaId;
    } else if (std::holds_alternative<ShopLinks::PackLink>(parameter)) {
        showPack = true;
    } else if (std::holds_alternative<ShopLinks::TicketListLink>(parameter)) {
        OpenLootboxTicketListPopup().Forget();
    } else if (const auto* revival = std::get_if<ShopLinks::RevivalTicketLink>(&parameter)) {
        revivalGiftKey = revival->giftKey;
        revivalGachaItemId = revival->itemId;
    }
}

// Values are read with the pointer form of any_cast, which gives null for another type, so a
// mistyped argument is ignored and does not throw. Text must be a std::string: a const char* would
// not match.
void ShopScene::ReadArguments(const SceneArguments& args, Shop::MainCategory& category)
{
    const auto& all = args.All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& [name, value] = all[i];
        // Counts only as the first argument and only when the scene has no scheme parameter of its
        // own, so the link already applied by Load is not overridden.
        if (name == "scheme_parameter" && i == 0 && SchemeParameter().empty()) {
            if (const auto* text = std::any_cast<std::string>(&value))
                ApplyParameter(ShopLinks::ReadParameter(*text), category);
        } else if (name == "fromluckybag") {
            if (const auto* flag = std::any_cast<bool>(&value))
                fromLuckyBag = *flag;
        } else if (name == "myshop") {
            if (const auto* text = std::any_cast<std::string>(&value))
                myCodeFromMyShop = *text;
        } else if (name == "derovershop") {
            // The name alone sets the flag; even a value of false would mark the shop as entered
            // this way. The same holds for the creator's shop below.
            fromDeroverShop = true;
        } else if (name == "creatorshop") {
            fromCreatorShop = true;
        }
    }
}

Task<> ShopScene::OpenHeaders(Shop::MainCategory category)
{
    // In the tutorial no ticker is fetched, so contentTelopbar stays empty and its users must cope
    // with a failed Lock.
    if (!model->IsTutorial()) {
        const Ref<GlobalTelopBar> ticker = co_await LayerHandler().GetGlobalTelopBarAsync();
        ticker->ShowTelopBar(GlobalTelopBar::ShowType::Shop, &UserModel().Notice(), GlobalTelopBar::LayerType::Common);
        contentTelopbar = ticker;
    }
    const Ref<GlobalHeader> header = co_await LayerHandler().GetContentsHeaderAsync();
    header->ShowTab(GlobalHeader::SHOWTYPE::Veriduz);
    header->ZevozuzTab().ShowButton(true);
    header->UpdateZevozuzSale(true);
    // The handler is read through the member at the press, so after Load swaps in the creator's
    // version the button uses that one.
    header->UpdateZevozuzButtonAction({this, [this](HeaderTabType type) {
                                           if (type == HeaderTabType::Veriduz)
                                               zevozuzShopHandler->OpenShopFront();
                                       }});
    header->ShowHeader(true, true);
    header->SetUseEffector(true);
    header->SetTutorialMode(model->IsTutorial());
    contentHeader = header;

    const auto tickets = co_await LayerHandler().AddLayerAsync<LootboxTicketHeaderLayer>(
        LayerType::Middle, SubLayerType::LootboxTicketHeader);
    tickets->SetDelegate({this, [this] { OpenLootboxTicketListPopup().Forget(); }});
    tickets->SetTutorialMode(model->IsTutorial());
    ticketHeader = tickets;
    // Fills the header at once; the subscriptions below keep it current from then on.
    UpdateTicketHeader();

    // For VozovoShop the Verera tab is shown and the tickets are hidden; for DuroGacha it is the
    // Veriduz tab with the tickets visible.
    const bool vozovo = category == Shop::MainCategory::VozovoGacha || category == Shop::MainCategory::VozovoShop;
    header->ShowTab(vozovo ? GlobalHeader::SHOWTYPE::Verera : GlobalHeader::SHOWTYPE::Veriduz);
    tickets->Show(category == Shop::MainCategory::DuroGacha);
    // Two triggers are needed: the total covers tickets gained or spent, and the minute tick
    // refreshes the expiry while the total stands still. Both are held in disposables, which
    // Unload clears.
    disposables.Add(UserModel().Wallet().TotalLootboxTicket().Subscribe(this, [this](int) { UpdateTicketHeader(); }));
    disposables.Add(
        TimeUtility::GetMinuteUpdateObservable().Subscribe(this, [this](DateTime) { UpdateTicketHeader(); }));
}

void ShopScene::UpdateTicketHeader()
{
    if (const Ref<LootboxTicketHeaderLayer> tickets = ticketHeader.Lock()) {
        const IUserWalletModel& wallet = UserModel().Wallet();
        tickets->UpdateContent(wallet.TotalLootboxTicket().Value(), wallet.LootboxTicketExpireAt().Value());
    }
}

Task<> ShopScene::ShowDropRewardToastSoon()
{
    // Bound to the scene: a shop left within the wait shows nothing.
    co_await DelayMilliseconds(DropRewardToastDelayMilliseconds, Lifetime());
    if (extraRewardHandler)
        extraRewardHandler->ShowDropRewardToast(true);
}

// Subscriptions end first, so no ticket update reaches a header being taken down. The handlers are
// checked for null because a load that stopped early may not have made them all.
Task<> ShopScene::Unload()
{
    disposables.Clear();
    LeaveStage();
    // Emptied as it is disposed of, so a later OnBack finds no selector to call.
    if (const Ref<IShopSelector> selector = std::exchange(shopSelector, nullptr))
        selector->Dispose();
    TearDownStage();
    if (pomletEquipmentHandler)
        co_await pomletEquipmentHandler->Unload();
    if (giftCatalogHandler)
        co_await giftCatalogHandler->Unload();
    if (zevozuzShopHandler)
        co_await zevozuzShopHandler->Unload();
    if (guaranteeHandler)
        co_await guaranteeHandler->Unload();
    LayerHandler().CloseGlobalHeader(CloseMode::Force);
    if (const Ref<GlobalTelopBar> ticker = contentTelopbar.Lock())
        ticker->Close(CloseMode::Force);
    co_await LayerHandler().ClearLayerAsync(LayerType::Back);
    co_await LayerHandler().ClearLayerAsync(LayerType::Middle);
}

// The model is checked for null since back can arrive before Load has built it. In the tutorial
// back does nothing at all, while OnClose still works there.
void ShopScene::OnBack()
{
    // A draw's receipt is on show: the shop is not left under it, as its close is refused too.
    if ((model && model->IsTutorial()) || (animPlayer && animPlayer->Disposable()))
        return;
    // With no theme open the player is on the news, and back leaves the shop.
    if (!shopSelector) {
        SceneHandler().LoadScene(OriginScene());
        return;
    }
    // True from the selector means the theme itself should close, which goes by the same action
    // route as its buttons; on false nothing more happens here.
    if (shopSelector->OnBack())
        OnSelectAction("/close", "");
}

// Also handed to the model and to the pack shop of a creator or derover entry as their way out.
// The tutorial goes on to its own island, other visits to their origin.
void ShopScene::OnClose()
{
    if (animPlayer && animPlayer->Disposable())
        return;
    SceneHandler().LoadScene(model && model->IsTutorial() ? TutorialIsland() : OriginScene());
}

SceneType ShopScene::TutorialIsland()
{
    return SceneType::TutorialPot;
}

// Worked out from the entry flags on each call, so it is right only after ReadArguments has set
// them.
SceneType ShopScene::OriginScene() const
{
    return ShopLinks::OriginScene(
        {.fromLuckyBag = fromLuckyBag, .fromDeroverShop = fromDeroverShop, .fromCreatorShop = fromCreatorShop});
}

// The player's own code leads to their own home and another code to a visit; without a code there
// is nowhere to return to.
void ShopScene::BackToMyShop()
{
    if (myCodeFromMyShop.empty())
        return;
    if (myCodeFromMyShop == UserModel().Account().Mycode()) {
        visitHandler->BackMyHome(false, false, true);
        return;
    }
    visitHandler
        ->MycodeVisit(myCodeFromMyShop, TimeUtility::GetCurrentUnixTimestampMillis(), Pot::VisitType::MyShopNotFriend)
        .Forget();
}

// With no skin, or a skin without a clip, null is passed on and PlayMusic falls back to the
// standard track.
void ShopScene::PlayShopBgm()
{
    PlayMusic(skin ? skin->shopBgm : nullptr, BgmType::Shop);
}

void ShopScene::PlayGachaBgm()
{
    PlayMusic(skin ? skin->gachaBgm : nullptr, BgmType::Gacha);
}

// Needs the model to exist, as it is used without a null check. The environmental sound is stopped
// whichever track was chosen, so it does not play on under the music.
void ShopScene::PlayMusic(const Ref<AudioClip>& seasonal, BgmType type)
{
    // The tutorial keeps the shop's own music whatever the season.
    if (!model->IsTutorial() && seasonal)
        SoundHandler().PlayBgm(seasonal);
    else
        SoundHandler().PlayBgm(type);
    SoundHandler().Stop(SoundGroup::EnvironmentalBgm);
}

} // namespace Verant::Pomlet
