/*
 * Turns taps on the island's footer, and on the menus that open from it, into layers, popups and
 * scene changes. A tap closes whatever menu is open, opens the new one and hands it two callbacks,
 * one for the entry chosen and one that turns the footer toggle off again. The open menu is
 * remembered in one of two weak fields, pomletSubMenu for the player's card and
 * pomletMainFooterSubMenu for the other five, and closing goes through these fields. Entries then
 * go to the feature handlers or to the scene handler, and tasks started from plain functions are
 * forgotten, so the caller does not wait for them.
 */
#include "app/home/PotMainOperationScene.h"

#include "app/board/BbsHandler.h"
#include "app/giftbox/GiftboxHandler.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/levelbonus/LevelUpBonusHandler.h"
#include "app/myshop/MyShopHandler.h"
#include "app/ui/OthersText.h"
#include "app/wishlist/WishlistHandler.h"
#include "app/zodovodi/ZodOvodiHandler.h"

#include "app/anniversary/AnniversaryHandler.h"
#include "app/announce/AnnouncementHandler.h"
#include "app/profile/ProfileHandler.h"
#include "app/quest/QuestHandler.h"
#include "app/ui/web/WebViewLayer.h"

#include "app/ui/popup/PopupLayer.h"

#include "app/master/settings/SettingData.h"

#include "app/localization/LocalizeManager.h"

#include "app/core/ExternalUrl.h"

#include "app/care/feedshop/FeedShopHandler.h"
#include "app/core/Birthday.h"
#include "app/core/NotAvailable.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SchemeLink.h"
#include "app/friend/FriendActions.h"
#include "app/friend/FriendHandler.h"
#include "app/home/PomletSubMenu.h"
#include "app/inventory/HomeInventory.h"
#include "app/island/PotOperator.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/network/INetworkHandler.h"
#include "app/park/select/ParkSelectStreetLayer.h"
#include "app/recipe/RecipeHandler.h"
#include "app/recipe/aroma/GenerateAromaHandler.h"
#include "app/settings/SettingHandler.h"
#include "app/settings/SettingLayer.h"
#include "app/storage/StorageHandler.h"
#include "app/storage/StorageHub.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/footer/PomletMainFooter.h"
#include "app/ui/footer/PomletMainFooterSubMenu.h"
#include "app/ui/footer/PomletMainVisitMenu.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/visitor/VisitHandler.h"
#include "engine/core/EnumNames.h"
#include "master/item_master.pb.h"
#include "master/pomlet_master.pb.h"
#include "myisland/myisland.pb.h"

#include "app/yamishop/YamiShopHandler.h"
#include "enum/item_enum.pb.h"
#include "enum/store_enum.pb.h"

namespace Verant::Pomlet {

using PomletDefine::FooterMenuType;

// Runs for both directions of a toggle. Turning off closes what is open and ends there; turning on
// clears both menu fields, waits for the new layer to be set up and then lifts the footer. With
// the shop open and the recipe toggle pressed, the shop menu finishes closing before the recipe
// menu is added.
Task<> PotMainOperationScene::OnSelectFooterMenu(FooterMenuType menu, bool on)
{
    if (!on) {
        OnClosePomletSubMenu();
        co_return;
    }
    // The footer turns the other toggles off quietly: what they opened closes here.
    CloseSideMenu();
    // The gentle form is awaited, so two footer menus do not overlap and pomletMainFooterSubMenu
    // is empty before the next menu is written to it.
    co_await CloseSubFooter(false);
    // A closing menu turns its toggle off again.
    const Callback<> close{this, [this, menu] { SetFooterToggle(menu, false); }};
    // Just one branch runs, so the single close callback goes to one menu, and it carries the
    // value of the toggle that menu belongs to.
    switch (menu) {
    case FooterMenuType::Shop:
        co_await OpenPomletShopMenu(close);
        break;
    case FooterMenuType::Coord:
        co_await OpenPomletCoordMenu(close);
        break;
    case FooterMenuType::Recipe:
        co_await OpenPomletRecipeMenu(close);
        break;
    case FooterMenuType::Bbs:
        co_await OpenPomletBbsMenu(close);
        break;
    case FooterMenuType::Visit:
        co_await OpenPomletVisitMenu(close);
        break;
    case FooterMenuType::Menu:
        co_await OpenPomletSubMenu(close);
        break;
    }
    // This comes after the switch because the new layer must already exist for the footer to be
    // placed in front of it; the toggles then remain above the menu. The footer is held weakly and
    // may be gone after the awaits.
    if (const Ref<PomletMainFooter> footer = pomletMainFooter.Lock())
        footer->MoveFront();
}

// The shop, coordination, recipe and board openers share one pattern: add the layer, set it up
// with the two callbacks, then remember it. The ShopNew notice is read once here, so the flag
// passed to the menu is the one in force at opening.
Task<> PotMainOperationScene::OpenPomletShopMenu(Callback<> close)
{
    const auto shop =
        co_await LayerHandler().AddLayerAsync<PomletMainShopMenu>(LayerType::Back, SubLayerType::PomletMainShopMenu);
    shop->Setup({this, [this](PomletDefine::FooterShopType type) { OnSelectShopMenu(type); }}, std::move(close),
                UserModel().Notice().Exists(NoticeType::ShopNew), skin);
    // From here on CloseSubFooter and OnClosePomletSubMenu can find the menu. A menu left out of
    // this field would stay open when another toggle is pressed.
    pomletMainFooterSubMenu = shop;
}

// The menu asks about new items by category number, and the callback turns that number back into
// the item enum before it queries the model. The question is put to the model at the time of each
// call, not once at opening.
Task<> PotMainOperationScene::OpenPomletCoordMenu(Callback<> close)
{
    const auto coord =
        co_await LayerHandler().AddLayerAsync<PomletMainCoordMenu>(LayerType::Back, SubLayerType::PomletMainCoordMenu);
    // The badge preference defaults to true, so a player with nothing saved under ShowNewItemBadge
    // is treated as having the badges on.
    coord->Setup({this, [this](PomletDefine::FooterCoordType type) { OnSelectCoordMenu(type); }}, std::move(close),
                 {this,
                  [this](int category) {
                      return UserModel().Operator().ExistsNewItem(static_cast<::item_enum::ItemCategory>(category));
                  }},
                 UserModel().Tutorial().Completed(), LocalData().GetValue<bool>(LocalSaveKey::ShowNewItemBadge, true),
                 skin);
    pomletMainFooterSubMenu = coord;
}

// This menu takes no notice flags, only the two callbacks and the skin.
Task<> PotMainOperationScene::OpenPomletRecipeMenu(Callback<> close)
{
    const auto recipe = co_await LayerHandler().AddLayerAsync<PomletMainRecipeMenu>(LayerType::Back,
                                                                                    SubLayerType::PomletMainRecipeMenu);
    recipe->Setup({this, [this](PomletDefine::FooterRecipeType type) { OnSelectRecipeMenu(type); }}, std::move(close),
                  skin);
    pomletMainFooterSubMenu = recipe;
}

// Two separate notices are passed, one for the player's own thread and one for replies, so either
// can be present without the other.
Task<> PotMainOperationScene::OpenPomletBbsMenu(Callback<> close)
{
    const auto board =
        co_await LayerHandler().AddLayerAsync<PomletMainBbsMenu>(LayerType::Back, SubLayerType::PomletMainBbsMenu);
    board->Setup({this, [this](PomletDefine::FooterBbsType type) { OnSelectBbsMenu(type); }}, std::move(close),
                 UserModel().Notice().Exists(NoticeType::BbsMyThread),
                 UserModel().Notice().Exists(NoticeType::BbsReply), skin);
    pomletMainFooterSubMenu = board;
}

// Differs from the other openers in that its inputs are gathered in a parameter object first,
// which is moved into Open; params must not be read after that call.
Task<> PotMainOperationScene::OpenPomletVisitMenu(Callback<> close)
{
    // The masters live for the run, so the menu may keep their chat setting.
    PomletMainVisitMenuParams params(&Master().Setting().Chat());
    // The third callback goes to the park with empty ids, the same call that the Park entry makes
    // in OnSelectVisitMenu.
    params.SetCallbacks({this, [this](PomletDefine::FooterVisitType type) { OnSelectVisitMenu(type); }},
                        std::move(close), {this, [this] { GotoPark({}, {}, false); }});
    params.SetNotice(UserModel().Notice().Exists(NoticeType::Visitor),
                     UserModel().Notice().Exists(NoticeType::LoadMapNewArea));
    params.SetSkin(skin);
    // Without a balloon in force the text is not set at all, so the parameters keep their own
    // default.
    if (const ::myisland::IslandBalloonInfo* balloon = GetBalloonInfo())
        params.SetBalloonText(balloon->text());
    pomletMainFooterSubMenu = co_await PomletMainVisitMenu::Open(LayerHandler(), std::move(params));
}

// The card is tracked in pomletSubMenu, not in pomletMainFooterSubMenu, so CloseSideMenu closes it
// and CloseSubFooter does not touch it.
Task<> PotMainOperationScene::OpenPomletSubMenu(Callback<> close)
{
    // The card shows the main creature's picture: a recoloured one goes up first.
    co_await UploadThumbnailIfNeeded();
    const auto card =
        co_await LayerHandler().AddLayerAsync<PomletSubMenu>(LayerType::Back, SubLayerType::PomletSubMenu);
    // Must come before RefreshSubMenu, which reaches the card through this field and would return
    // without filling it if the field were still empty.
    pomletSubMenu = card;
    RefreshSubMenu();
    card->SetDelegate(&UserModel().Notice(), {this, [this](Pot::MainMenuType type) { OnMenuButton(type); }},
                      std::move(close), {this, [this] {
                                             // The handler is looked up when the button is
                                             // pressed, so the callback does nothing if there is
                                             // none at that time.
                                             if (yamiShopHandler)
                                                 yamiShopHandler->OpenYamiShopScene(::store_enum::SUB_MENU_LIST);
                                         }});
    // The button needs both the handler and an active fixed stain for this list; without a handler
    // the second call is not made and the button is hidden.
    card->ShowStainButton(yamiShopHandler && yamiShopHandler->IsFixedStainActive(::store_enum::SUB_MENU_LIST));
    card->UpdateInformationBadge(LocalData().GetValue<bool>(LocalSaveKey::ShowInformationBadge, false));
    // The balances stay in sight above the card.
    if (const Ref<GlobalHeader> status = globalHeader.Lock()) {
        status->MoveFront();
        status->ShowHeader(true, true);
    }
}

// Fills the card from the account as it is now, so it can be called again at will: once at opening
// and again through the callback given to the profile. It does nothing when the card is gone or
// already closing, and a player with no main creature gets empty texts in that creature's place.
void PotMainOperationScene::RefreshSubMenu()
{
    const Ref<PomletSubMenu> card = pomletSubMenu.Lock();
    if (!card || card->HasBegunClosing())
        return;
    const auto& account = UserModel().Account();
    // The card follows the main creature's picture as it is uploaded anew; the hub keeps the creature it shows.
    const Ref<PomletProperty> main = account.GetMainPomletProperty();
    // The card is given the address of this creature's ThumbnailUpdated stream further down.
    // Keeping the creature in a field keeps that address valid after the local reference goes,
    // even if the account picks another main creature.
    subMenuPomlet = main;
    const Ref<const ::master::ClientItemMst> tree = Master().Item().GetOrDefault(account.TreeId());
    // A tree id that the item master does not know gives an empty name, not a failed lookup.
    const std::string treeName = tree ? tree->name() : std::string();
    const auto species = main ? Master().Pomlet().GetOrDefault(main->PomletId()) : nullptr;
    // False as well when there is no main creature or its species is not in the master, so the
    // card then gets its ordinary form.
    const bool yami = species && species->category() == ::pomlet_enum::YAMI;
    card->Setup(account.Mycode(), account.HomName().Value(), account.IslandName().Value(), main ? main->Name() : "",
                treeName, account.HomThumbUrl(), main ? main->ThumbUrl() : "",
                main && Birthday::IsBirthday(main->BirthTime(), {}), treeName, main ? main->PomletId() : "",
                main ? &main->ThumbnailUpdated() : nullptr, yami, skin);
}

// Awaited before the card opens and before the recipe entries, so that they start with pictures
// already sent. It works on the first fashion coordinate; with no coordinate or no potOperator
// there is nothing to draw from and it returns at once.
Task<> PotMainOperationScene::UploadThumbnailIfNeeded()
{
    const auto coordinates = UserModel().Fashions().Coordinates();
    if (!potOperator || coordinates.empty())
        co_return;
    // The creature's picture goes first and on every run that gets this far, while the avatar's
    // picture below is made only when the account has no address for one.
    co_await potOperator->UploadThumbnailIfNeeded(coordinates.front());
    // The tutorial's last step makes the avatar's first picture. A player who skipped it, or whose upload failed
    // then, has none, and the card would show a blank face.
    if (!UserModel().Account().HomThumbUrl().empty())
        co_return;
    // Read after the first upload has been awaited, so the colours are those of the creature that
    // is the main one now. Without a main creature an empty colour list is sent.
    const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty();
    std::string url =
        co_await potOperator->UploadHomThumbnail(coordinates.front(), main ? main->Colors() : std::vector<Color>());
    // An empty address means no picture came of the upload. The account then stays without one,
    // and the next call of this method tries again.
    if (!url.empty())
        UserModel().Operator().UpdateHomThumbUrl(std::move(url));
}

// Closes either kind of menu without waiting, since it is a plain function. It serves the toggle
// being turned off and the Friend button, where the list replaces the menus.
void PotMainOperationScene::OnClosePomletSubMenu()
{
    // The field is emptied before Close runs, so a callback that closing sets off finds no menu
    // here and cannot close the same one twice.
    if (const Ref<PomletMainFooterSubMenu> menu = std::exchange(pomletMainFooterSubMenu, nullptr).Lock())
        menu->Close();
    CloseSideMenu();
    if (potOperator)
        potOperator->MoveFrontSmellColor();
}

// Uses the same empty-first exchange as the footer menus. The mode is passed on to the card, and
// the call is harmless when no card is open.
void PotMainOperationScene::CloseSideMenu(CloseMode mode)
{
    if (const Ref<PomletSubMenu> card = std::exchange(pomletSubMenu, nullptr).Lock())
        card->Close(mode);
}

// Returns the first balloon in list order whose term contains the present moment, or null. Both
// ends count: a term from 1000 to 2000 matches at 1000 and at 2000 but not at 2001, all in
// milliseconds. The pointer leads into islandBalloonList, so it must not be kept across a change
// of that list.
const ::myisland::IslandBalloonInfo* PotMainOperationScene::GetBalloonInfo() const
{
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    const auto inForce = std::ranges::find_if(islandBalloonList, [now](const ::myisland::IslandBalloonInfo& balloon) {
        return balloon.term().start_time() <= now && now <= balloon.term().end_time();
    });
    return inForce == islandBalloonList.end() ? nullptr : &*inForce;
}

// Offers two ways out: forced, which returns without waiting, and gentle, which completes only
// when the menu has finished closing. Callers that open something in its place need the second.
Task<> PotMainOperationScene::CloseSubFooter(bool immediately)
{
    // The menu is held weakly: it may have closed itself already.
    const Ref<PomletMainFooterSubMenu> menu = std::exchange(pomletMainFooterSubMenu, nullptr).Lock();
    if (!menu)
        co_return;
    if (immediately)
        menu->Close(CloseMode::Force);
    else
        co_await menu->CloseWait();
}

// Only ItemShop changes the scene. Any other value opens the feed shop over the island, so a new
// shop type needs its own branch ahead of this.
void PotMainOperationScene::OnSelectShopMenu(PomletDefine::FooterShopType type)
{
    if (type == PomletDefine::FooterShopType::ItemShop) {
        SceneHandler().LoadScene(SceneType::Shop);
        return;
    }
    // Made on first use and then kept, so later visits to the feed shop reuse the same handler.
    if (!feedShopHandler)
        feedShopHandler = Make<FeedShopHandler>(Provider());
    feedShopHandler->OpenFeedShop(FoodTabType::Normal, skin).Forget();
}

// The first three entries leave the island and go through LoadPlayerScene, which may refuse; the
// items open over the island and need no such check.
void PotMainOperationScene::OnSelectCoordMenu(PomletDefine::FooterCoordType type)
{
    switch (type) {
    case PomletDefine::FooterCoordType::Island:
        LoadPlayerScene(SceneType::PotLayout, "redecoration");
        return;
    case PomletDefine::FooterCoordType::Fashion:
        LoadPlayerScene(SceneType::Dressup, "dressup");
        return;
    case PomletDefine::FooterCoordType::PomletFashion:
        LoadPlayerScene(SceneType::DressupPomlet, "dressup");
        return;
    case PomletDefine::FooterCoordType::Item:
        // Passes the same inventoryHandler field as the Inventory button in OnMenuButton, so both
        // entries share one handler.
        OpenHomeInventory(inventoryHandler, Provider(), PresentItemOpener(), TradeItemOpener());
        return;
    }
}

// Aroma opens directly. The other three are grouped because they must wait for the picture upload,
// which a plain function cannot do, so a task takes over.
void PotMainOperationScene::OnSelectRecipeMenu(PomletDefine::FooterRecipeType type)
{
    switch (type) {
    case PomletDefine::FooterRecipeType::Aroma:
        generateAromaHandler->OpenGenerateAromaLayer();
        return;
    case PomletDefine::FooterRecipeType::Recipe:
    case PomletDefine::FooterRecipeType::Storage:
    case PomletDefine::FooterRecipeType::BioRecord:
        OpenRecipeMenuEntry(type).Forget();
        return;
    }
}

Task<> PotMainOperationScene::OpenRecipeMenuEntry(PomletDefine::FooterRecipeType type)
{
    // Each shows the creatures' pictures or changes them: recoloured ones, and a missing avatar's, go up first.
    co_await UploadThumbnailIfNeeded();
    // Expects one of the three types that OnSelectRecipeMenu lets through: whatever is neither
    // Recipe nor Storage ends in the bio record, and that one needs potOperator.
    if (type == PomletDefine::FooterRecipeType::Recipe)
        recipeHandler->Open({});
    else if (type == PomletDefine::FooterRecipeType::Storage)
        storageHub->Storage().Open();
    else if (potOperator)
        potOperator->OpenMainPomletBioRecord();
}

// The player's own board is opened by passing an empty code; ProfileActions passes another
// player's code to the same call.
void PotMainOperationScene::OnSelectBbsMenu(PomletDefine::FooterBbsType type)
{
    switch (type) {
    case PomletDefine::FooterBbsType::Thread:
        bbsHandler->OpenBbsBookmarkLayer(BbsDefine::BbsBookmarkLayerType::Reply);
        return;
    case PomletDefine::FooterBbsType::Myself:
        bbsHandler->OpenBbs({}).Forget();
        return;
    case PomletDefine::FooterBbsType::EveryOne:
        bbsHandler->OpenCategoryList();
        return;
    }
}

// The fetch is awaited before the two flags are read, so the choice of list rests on the badges
// after the fetch. The giftbox handler is checked afterwards because time has passed in between.
Task<> PotMainOperationScene::OpenGiftboxOnTrades()
{
    // The box opens on the list whose trades wait for the player.
    co_await TradeHandler::FetchNewBadgeListTask(Ref<INetworkHandler>(&Network()));
    if (giftboxHandler)
        giftboxHandler->OpenGiftboxListDirectTrade(TradeHandler::IsNewReceiver(), TradeHandler::IsNewSender());
}

// Builds a fresh callback on each call for lists that lead to a profile. The handler is tested
// when a player is picked, not when the callback is made.
Callback<void(const std::string&)> PotMainOperationScene::ProfileOpener()
{
    return {this, [this](const std::string& mycode) {
                if (profileHandler)
                    profileHandler->OpenProfile(mycode);
            }};
}

// Bundles what a profile can start elsewhere, so the profile code needs no knowledge of the
// storage, visit, board, present, trade or wish list handlers. The handlers are reached through
// this scene when an action runs, so the bundle must not outlive what it calls.
ProfileHandlerActions PotMainOperationScene::ProfileActions()
{
    ProfileHandlerActions actions{
        .openStorage = {this, [this] { storageHub->Storage().Open(); }},
        .mycodeVisit = {this, [this](const std::string& mycode,
                                     Pot::VisitType type) { visitHandler->MycodeVisit(mycode, 0, type).Forget(); }},
        .openViziriVote = {this, [this](const std::string& mycode) { bbsHandler->OpenBbs(mycode).Forget(); }},
        .openPresent = {this,
                        [this](const std::string& mycode, const std::string& name, const std::string& thumb) {
                            OpenPresent(PresentDefine::PresentSetting(mycode, name, thumb), {});
                        }},
        .openTrade = {this, [this](const std::string& mycode, const std::string& name,
                                   const std::string& thumb) { OpenTradeRequest(mycode, name, thumb); }},
        .openWishList = {this,
                         [this](Ref<ProfileData> data, WishListTab tab) {
                             wishlistHandler->OpenWishlist(std::move(data), tab).Forget();
                         }},
    };
    // Decided when the bundle is built: without a potOperator at that moment the thumbnail action
    // stays unset, and one that appears later does not fill it in.
    if (potOperator)
        actions.updatePomletThumbnail = {
            this, [this](Ref<PomletProperty> pomlet) { return potOperator->UploadPomletThumbnail(std::move(pomlet)); }};
    return actions;
}

// Visits start as forgotten tasks, while the friend, footprint and official lists are given
// ProfileOpener so that a picked player leads to a profile.
void PotMainOperationScene::OnSelectVisitMenu(PomletDefine::FooterVisitType type)
{
    using PomletDefine::FooterVisitType;
    switch (type) {
    case FooterVisitType::Random:
        visitHandler->RandomVisit().Forget();
        return;
    case FooterVisitType::Friend:
        visitHandler->NextVisit(Pot::VisitType::Friend, false, {}).Forget();
        return;
    case FooterVisitType::Return:
        visitHandler->NextVisit(Pot::VisitType::Return, false, {}).Forget();
        return;
    case FooterVisitType::FriendList:
        friendHandler->OpenFriendList(ProfileOpener(), FriendCategory::Friend);
        return;
    case FooterVisitType::Footprint:
        friendHandler->OpenVisitorList(ProfileOpener());
        return;
    case FooterVisitType::Official:
        friendHandler->OpenOfficialList(ProfileOpener());
        return;
    case FooterVisitType::Park:
        GotoPark({}, {}, false);
        return;
    case FooterVisitType::StreetSelect:
        OpenStreetSelect().Forget();
        return;
    }
}

Task<> PotMainOperationScene::OpenStreetSelect()
{
    // From the island the list belongs to the park's first gate, and names the island as where the player is.
    co_await Park::ParkSelectStreetLayer::OpenFromMap(
        Ref<IAppHandlers>(&AppHandlers()), {}, OthersText(UserModel().Account().IslandName().Value()),
        {this, [this](const Park::ParkStreetLayoutItemData& street) {
             // A gate is addressed by its gate id alone, so its area id is sent empty. A street
             // that is not a gate sends both, for example gate 2 with the area that GetValidAreaId
             // names.
             const bool isGate = street.RoadMapType == ParkDefines::RoadMapType::Gate;
             GotoPark(street.GateId, isGate ? std::string() : street.GetValidAreaId(), false);
         }});
    // This notice is the one that OpenPomletVisitMenu reads for its new-area mark. It is removed
    // only after OpenFromMap completes, so the mark goes once the list has been opened.
    co_await UserModel().Operator().RemoveNoticeKey(NoticeType::LoadMapNewArea);
}

// The central switch for the card's buttons and other callers with a menu type. Values without a
// branch are ignored, and the origin in from matters to the Duro entry alone.
void PotMainOperationScene::OnMenuButton(Pot::MainMenuType type, ComeFrom from)
{
    using enum Pot::MainMenuType;
    switch (type) {
    case Unknown:
    case ViziriVoteAll:
        return;
    case LoginBonusHistory:
        settingHandler->OnSelectType(SettingLayer::Type::LoginBonusHistoryList);
        return;
    case Refresh:
        SceneHandler().LoadScene(SceneType::Pot);
        return;
    case Title:
        SceneHandler().LoadScene(SceneType::Title);
        return;
    case Setting:
        settingHandler->OpenSetting(SettingLayer::Kind::Setting).Forget();
        return;
    case Other:
        settingHandler->OpenSetting(SettingLayer::Kind::Other).Forget();
        return;
    case HowToPlay:
        OpenWebViewStretch(ExternalUrlPage::Howto).Forget();
        return;
    case Survey:
        OpenInBrowser(ExternalUrl::GetURLWithMycode(ExternalUrlPage::Survey, UserModel().Account().Mycode()));
        return;
    case Quest:
        // The level must reach the opening level: with 5 set, a player at level 4 gets the popup
        // and one at level 5 gets the quests. The beginner quests below skip this check.
        if (const int openLevel = Master().Setting().Quest().OpenLevel; UserModel().Account().Level() < openLevel) {
            LimitedByLevelPopup(openLevel).Forget();
            return;
        }
        questHandler->OpenQuestMenu(false);
        return;
    case BeginnerQuest:
        questHandler->OpenQuestMenu(true);
        return;
    case LootboxTicket:
        LoadShopWith("ticket_list");
        return;
    case VozovoStore:
        // The master supplies the store id, so the shop's starting store can change with the
        // settings without a change here.
        LoadShopWith("vozovo_store_id=" + Master().Setting().Store().DefaultSecondaryCurrencyStoreId);
        return;
    case Anniversary:
        // The notice can outlast the birthday it was raised for. In that case the button clears it
        // and opens nothing.
        if (!anniversaryHandler->ExistsBirthdayPomlet()) {
            UserModel().Operator().RemoveNoticeKey(NoticeType::Anniversary).Forget();
            return;
        }
        anniversaryHandler->OpenAnniversaryPopupLayer(false);
        return;
    case Giftbox:
        giftboxHandler->OpenGiftboxList();
        return;
    case Trade:
        OpenGiftboxOnTrades().Forget();
        return;
    case Inventory:
        OpenHomeInventory(inventoryHandler, Provider(), PresentItemOpener(), TradeItemOpener());
        return;
    case Friend:
        // The list takes the place of the menus it was chosen from.
        OnClosePomletSubMenu();
        friendHandler->OpenFriendList(ProfileOpener(), FriendCategory::Friend);
        return;
    // Opens the same list as Friend, but leaves the menus it came from in place.
    case DuroYellSend:
        friendHandler->OpenFriendList(ProfileOpener(), FriendCategory::Friend);
        return;
    case FriendAccepting:
        friendHandler->OpenFriendList(ProfileOpener(), FriendCategory::Accepting);
        return;
    case FriendAllowed:
        friendHandler->OpenFriendList(ProfileOpener(), FriendCategory::Friend, true);
        return;
    case DuroYellRecieve:
        // The extra callback leads from the list to the received side through the friend actions.
        friendHandler->OpenFriendList(ProfileOpener(), FriendCategory::Friend, false,
                                      {this, [this] { friendHandler->Actions().OnOpenReceive(); }});
        return;
    case BlockList:
        friendHandler->Actions().OpenBlockList(ProfileOpener());
        return;
    case Duro:
        zevozuzShopHandler->OpenShop(from, {});
        return;
    case Information:
        OpenInformation().Forget();
        return;
    case Profile:
        // RefreshSubMenu goes along as a callback so that the card, if still open, can be filled
        // anew with the account's current names and pictures.
        profileHandler->OpenProfile(UserModel().Account().Mycode(), false, false, {this, [this] { RefreshSubMenu(); }},
                                    {this, &PotMainOperationScene::OpenLevelUpBonusInfoPopupAtProfile});
        return;
    case MyProfileCard:
        OpenProfileCard();
        return;
    case ViziriVote:
        bbsHandler->OpenBbs({}).Forget();
        return;
    case WishList:
        wishlistHandler->OpenMyWishlist().Forget();
        return;
    case NewZodOvodi:
        zodOvodiHandler->OpenZodOvodiListLayer();
        return;
    case HomPowerItem:
        StaminaRecoveryPopup();
        return;
    case MyShopEvent:
        OpenMyShop(true);
        return;
    case MyShopDisable:
        // Shows the level that UpdateMyShopNotice stored when it raised the MyShopDisable notice,
        // so that method has to run before this entry has a meaningful level.
        myShopHandler->MyShopDisableMessagePopupLayer(myShopUnlockLevel).Forget();
        return;
    default:
        return;
    }
}

Task<> PotMainOperationScene::OpenInformation()
{
    announcementHandler->OpenAnnouncementList();
    // Removing the notice would not last by itself: UpdateNotices adds it back while
    // ShowInformationBadge is true, which is why the saved flag is cleared next.
    co_await UserModel().Operator().RemoveNoticeKey(NoticeType::Infomation);
    // The news are read: the badge stays down on later arrivals too, until another announcement raises it.
    LocalData().SetValue(LocalSaveKey::ShowInformationBadge, false);
    UpdateSubMenuInformationBadge(false);
}

void PotMainOperationScene::SetFooterToggle(FooterMenuType menu, bool on)
{
    if (const Ref<PomletMainFooter> footer = pomletMainFooter.Lock())
        footer->SetIsOn(menu, on);
}

// Changes only a card that is open now. A card opened later reads the saved flag in
// OpenPomletSubMenu, so callers must save the flag as well as call this.
void PotMainOperationScene::UpdateSubMenuInformationBadge(bool show)
{
    if (const Ref<PomletSubMenu> card = pomletSubMenu.Lock())
        card->UpdateInformationBadge(show);
}

Task<> PotMainOperationScene::OpenWebViewStretch(ExternalUrlPage page)
{
    const auto layer =
        co_await LayerHandler().AddLayerAsync<WebViewStretch>(LayerType::Front, SubLayerType::WebViewStretch);
    co_await layer->Setup(page, true, {}, {}, false);
}

void PotMainOperationScene::StaminaRecoveryPopup()
{
    // The stamina recovery is the level-up bonus's screen on its Diz Power tab.
    levelUpBonusHandler->Open(false);
}

void PotMainOperationScene::OpenLevelUpBonusInfoPopup()
{
    levelUpBonusHandler->Open(true);
}

void PotMainOperationScene::OpenLevelUpBonusInfoPopupAtProfile()
{
    levelUpBonusHandler->Open(false);
}

// The level takes the place of {0}, so an opening level of 5 reads as ホムLv5. The task ends when
// the popup is set up, not when the player dismisses it.
Task<> PotMainOperationScene::LimitedByLevelPopup(int level)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupNotifyOnly(Localize("この機能はホムLv{0}でつかえるようになります", level), {});
}

void PotMainOperationScene::LoadShopWith(const std::string& parameter)
{
    // Set before the load starts, so that the parameter is already in place for the shop scene to
    // pick up.
    SetSchemeParameter(parameter);
    SceneHandler().LoadScene(SceneType::Shop);
}

bool PotMainOperationScene::IsSceneAvailable(SceneType type)
{
    return SchemeLink::IsSceneAvailable(type);
}

// Loads the scene if SchemeLink allows it and otherwise reports the feature as not available. The
// feature name serves that report only and has no effect on which scene loads.
void PotMainOperationScene::LoadPlayerScene(SceneType type, std::string_view feature)
{
    if (!IsSceneAvailable(type)) {
        NotAvailable(feature);
        return;
    }
    SceneHandler().LoadScene(type);
}

} // namespace Verant::Pomlet
