/*
 * Turns link texts and tapped menu entries into the screens they stand for. OnScheme closes any
 * news on show and hands over to FollowLink, which resolves the link against the current scene: an
 * action runs at once in SchemeAction, while a link to another scene stores its parameter and
 * loads that scene. SchemeAction chooses a branch by the action's first word, or for two kinds by
 * a text found anywhere in it. Taps on events and active menus either join this path or open a web
 * view or the browser.
 */
#include "app/home/PotMainOperationScene.h"

#include "app/announce/AnnouncementHandler.h"
#include "app/board/BbsHandler.h"
#include "app/core/NotAvailable.h"
#include "app/core/WebViewDefine.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SchemeLink.h"
#include "app/eventportal/EventPortalHandler.h"
#include "app/giftcatalog/GiftCatalogHandler.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/home/ActiveMenuLoader.h"
#include "app/home/PotHeader.h"
#include "app/island/PotOperator.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/INetworkHandler.h"
#include "app/pairwork/PairWorkHandler.h"
#include "app/qr/QRDataHolder.h"
#include "app/recipe/RecipeHandler.h"
#include "app/sns/SnsHandler.h"
#include "app/storage/StorageHandler.h"
#include "app/storage/StorageHub.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/visitor/VisitHandler.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Shared.h"
#include "engine/core/Strings.h"
#include "engine/reactive/Streams.h"

#include "activemenu/activemenu.pb.h"
#include "enum/announcement_enum.pb.h"
#include "enum/common_enum.pb.h"
#include "eventmenu/eventmenu.client.h"

namespace Verant::Pomlet {

// Builds the callback that the recipe screen receives; an empty one means that nothing follows.
// The segments "recipe", "bourseId=12", "openfruits" give a callback that opens catalogue 12 with
// the last argument true.
Callback<> PotMainOperationScene::CatalogAfterRecipes(const std::vector<std::string>& segments)
{
    // "recipe" alone is the recipes; a second part sends the player on to the gift catalogue when they close.
    if (segments.size() < 2)
        return {};
    const auto id = SchemeLink::PairValue(segments[1], "bourseId");
    if (!id) {
        // A second part with an equals sign but no bourseId is some other pair and leads nowhere;
        // a plain word opens the catalogue without an id.
        if (segments[1].find('=') != std::string::npos)
            return {};
        return {this, [this] { giftCatalogHandler->OpenGiftCatalog({}, {}, false); }};
    }
    const std::string form = segments.size() >= 3 ? segments[2] : std::string();
    // The id is copied into the callback, which runs after the segments and this method's locals
    // are gone.
    if (form == "openfruits")
        return {this, [this, bourseId = *id] { giftCatalogHandler->OpenGiftCatalog(bourseId, {}, true); }};
    if (form == "openfruitsmulti") {
        // Gives whatever follows the first equals sign, so "n=3" yields "3". A segment that is
        // absent or has no equals sign yields an empty string. The name before the sign is not
        // looked at: position alone tells the order count (3) from the fruit ids (4).
        const auto valueOf = [&](std::size_t at) {
            const std::string& part = at < segments.size() ? segments[at] : std::string();
            const auto equals = part.find('=');
            return equals == std::string::npos ? std::string() : part.substr(equals + 1);
        };
        // A missing or unreadable count becomes 0.
        const int orders = ParseInt(valueOf(3)).value_or(0);
        const std::string ids = valueOf(4);
        // Empty text is handled apart so that it gives an empty list whatever Split does with it;
        // "7,9" gives two ids.
        std::vector<std::string> fruits = ids.empty() ? std::vector<std::string>{} : Split(ids, ",");
        return {this, [this, bourseId = *id, orders, fruits] {
                    giftCatalogHandler->OpenGiftCatalogWithFruitMulti(bourseId, orders, fruits);
                }};
    }
    // Reached when the third part is absent or is neither of the two forms above.
    return {this, [this, bourseId = *id] { giftCatalogHandler->OpenGiftCatalog(bourseId, {}, false); }};
}

void PotMainOperationScene::OnScheme(const std::string& link, ComeFrom from)
{
    if (link.empty())
        return;
    // The news screens close, with their transitions, before anything opens; without them the link is followed now.
    const bool newsShown = LayerHandler().Exists(LayerType::Front, SubLayerType::AnnounceLayer) ||
                           LayerHandler().Exists(LayerType::Front, SubLayerType::AnnouncePager) ||
                           LayerHandler().Exists(LayerType::Middle, SubLayerType::AnnounceBlocker);
    // Without a handler to close the news, the link is followed directly even if news is on show.
    if (newsShown && announcementHandler) {
        OnSchemeAfterNews(link, from).Forget();
        return;
    }
    FollowLink(link, from);
}

// The link is taken by value because the task outlives the call that started it, and a reference
// could dangle by the time the news has closed.
Task<> PotMainOperationScene::OnSchemeAfterNews(std::string link, ComeFrom from)
{
    co_await announcementHandler->Unload(false);
    FollowLink(link, from);
}

void PotMainOperationScene::FollowLink(const std::string& link, ComeFrom from)
{
    // The same link can lead to an action or to a scene change depending on where the player is,
    // so the route is worked out only now, after any news has closed.
    const SchemeLink::Route route = SchemeLink::RouteOf(link, SceneHandler().CurrentScene());
    if (route.kind == SchemeLink::Route::Kind::Action) {
        SchemeAction(route.action, from);
        return;
    }
    if (route.kind != SchemeLink::Route::Kind::Open)
        return;
    // A scene that is not there yet keeps no action waiting, or the next island would run it.
    if (!IsSceneAvailable(route.scene)) {
        NotAvailable(EnumName(route.scene));
        return;
    }
    // Stored before the load begins, so that it is already in place when the new scene looks for
    // it.
    if (route.parameter)
        SetSchemeParameter(*route.parameter);
    SceneHandler().LoadScene(route.scene);
}

void PotMainOperationScene::SchemeAction(const std::string& action, ComeFrom from)
{
    const std::vector<std::string> segments = SchemeLink::Segments(action);
    const std::string& word = segments[0];
    // A missing second part becomes an empty string, which lets the branches below look for their
    // pair without counting segments.
    const std::string pair = segments.size() >= 2 ? segments[1] : std::string();
    if (word == "gpshop")
        OnMenuButton(Pot::MainMenuType::Duro, from);
    else if (word == "giftbox")
        OnMenuButton(Pot::MainMenuType::Giftbox);
    else if (word == "gppack")
        zevozuzShopHandler->OpenPackageShop({});
    else if (word == "recipe")
        recipeHandler->Open(CatalogAfterRecipes(segments));
    else if (word == "quest")
        OnMenuButton(Pot::MainMenuType::Quest);
    else if (word == "visit") {
        // The side menu closes only when a code is present; a bare "visit" changes nothing on
        // screen.
        if (const auto mycode = SchemeLink::PairValue(pair, "mycode")) {
            CloseSideMenu();
            visitHandler->MycodeVisit(*mycode, 0, Pot::VisitType::None).Forget();
        }
    } else if (word == "park")
        ParkAction(segments.size() >= 2 ? std::optional(segments[1]) : std::nullopt);
    else if (word == "pairwork") {
        if (const auto eventId = SchemeLink::PairValue(pair, "eventId"))
            OpenPairWorkLayer(*eventId);
    } else if (word == "eventportal") {
        if (const auto eventId = SchemeLink::PairValue(pair, "eventId"))
            eventPortalHandler->Open(*eventId, false);
    } else if (word == "bbs") {
        // If the pair could be either, mycode is tried first and threadId only when that is
        // absent.
        if (const auto mycode = SchemeLink::PairValue(pair, "mycode"))
            bbsHandler->OpenBbs(*mycode).Forget();
        else if (const auto threadId = SchemeLink::PairValue(pair, "threadId"))
            bbsHandler->OpenThread(*threadId).Forget();
    } else if (action.find("announcement") != std::string::npos) {
        // This branch matches "announcement" anywhere in the action, not just as its first word,
        // so the exact words tested above take precedence over it.
        if (const auto id = SchemeLink::PairNumber(pair, "id"))
            announcementHandler->OpenPopupDetail(*id);
    } else if (word == "storage")
        storageHub->Storage().Open();
    else if (action.find("bourse") != std::string::npos) {
        // "bourse" too is matched anywhere. The recipe branch must stay ahead of this one, since a
        // recipe action can carry "bourseId" and would otherwise end up here.
        if (auto id = SchemeLink::PairValue(pair, "id"))
            giftCatalogHandler->OpenGiftCatalog(std::move(*id), {}, false);
    } else if (word == "snsPortal")
        snsHandler->Open();
    else if (word == "myShop")
        OpenMyShop(false);
    else if (word == "qr") {
        // A card closed before has let go of the player's own code, by which a scanned card of one's own is known.
        QRDataHolder::Instance().SetMyMycode(UserModel().Account().Mycode());
        OnMenuButton(Pot::MainMenuType::MyProfileCard);
    }
    // Anything else is no link of ours.
}

void PotMainOperationScene::OpenPairWorkLayer(std::string pairworkId)
{
    // The event strip is closed before the pair work screen opens, if the header still exists.
    if (const Ref<PotHeader> menus = header.Lock())
        menus->CloseEvent();
    // The event list is fetched again only when the callback says that it has changed, which
    // spares a request otherwise.
    pairWorkHandler->Open(std::move(pairworkId), {this, [this](bool isEventListUpdate) {
                                                      if (potOperator)
                                                          potOperator->PlayIslandItemBgm();
                                                      if (isEventListUpdate)
                                                          RefetchEventMenuList().Forget();
                                                  }});
}

Task<> PotMainOperationScene::RefetchEventMenuList()
{
    const auto result = co_await Network().AsyncUnaryCallTask([](CallInvoker& invoker) {
        return ::eventmenu::EventMenuClient(invoker).GetEventMenuList(::eventmenu::GetEventMenuListRequest());
    });
    // On an error the header keeps the events it already shows.
    if (result.Error)
        co_return;
    // The timer's callback captures this reference too, so the reply is still there for the
    // progress check half a second later, when this task has ended.
    const Ref<const ::eventmenu::GetEventMenuListReply> list = result.Result;
    if (const Ref<PotHeader> menus = header.Lock())
        menus->UpdateEvent(list.Get());
    // The progress is looked at again a moment later, with the new list.
    disposables.Add(Streams::Timer(0.5).Subscribe(
        this, [this, list](Unit) { pairWorkHandler->CheckProgressToast(list, nullptr, nullptr); }));
}

void PotMainOperationScene::OnEventItemTapped(const ::eventmenu::EventMenuItem& item)
{
    const auto& account = UserModel().Account();
    switch (item.tap_scheme_type()) {
    case ::common_enum::LOCAL:
        // A link within the app is passed on unchanged; the web view and browser cases first have
        // the player's code and name filled in.
        OnScheme(item.tap_path());
        return;
    case ::common_enum::WEB_VIEW:
        OpenEventWebView(
            WebViewDefine::ReplaceMyCodeAndNickName(item.tap_path(), account.Mycode(), account.HomName().Value()))
            .Forget();
        return;
    case ::common_enum::EXTERNAL:
        // The browser opens only http and https addresses.
        OpenInBrowser(
            WebViewDefine::ReplaceMyCodeAndNickName(item.tap_path(), account.Mycode(), account.HomName().Value()));
        return;
    default:
        return;
    }
}

Task<> PotMainOperationScene::ShowActiveMenus()
{
    // The loader is made on first use and kept, so that its dirty mark can spare later calls a
    // download.
    if (!activeMenuLoader)
        activeMenuLoader = Make<ActiveMenuLoader>(Network());
    if (activeMenuLoader->IsDirty())
        co_await activeMenuLoader->LoadAsync();
    // Looked up after the wait rather than before it, because the header may go away while the
    // list is loading.
    const Ref<PotHeader> menus = header.Lock();
    if (!menus || !activeMenuLoader->MenuList())
        co_return;
    menus->SetupActiveMenu(*activeMenuLoader->MenuList(),
                           {this, [this](const ::activemenu::ActiveMenuList& entry) { OnActiveMenuTapped(entry); }});
}

void PotMainOperationScene::OnActiveMenuTapped(const ::activemenu::ActiveMenuList& entry)
{
    const auto& account = UserModel().Account();
    // Prepared for the browser and web view cases; the case without a scheme type passes the raw
    // parameter to OnScheme instead.
    const std::string scheme = WebViewDefine::ReplaceMyCodeAndNickName(entry.button_scheme_param(), account.Mycode(),
                                                                       account.HomName().Value());
    switch (entry.button_scheme_type()) {
    case ::announcement_enum::BUTTON_SCHEME_TYPE_NONE:
        OnScheme(entry.button_scheme_param());
        return;
    case ::announcement_enum::BUTTON_SCHEME_TYPE_URL:
        OpenInBrowser(scheme);
        return;
    case ::announcement_enum::WEB_VIEW:
    case ::announcement_enum::WEB_VIEW_FULL: {
        // "url" or "url,title".
        const std::vector<std::string> parts = Split(scheme, ",");
        // "a,b" opens address a with title b, and "a" alone gets an empty title. Parts after the
        // second are ignored.
        if (parts.empty())
            return;
        OpenEventWebView(parts.front(), parts.size() >= 2 ? parts[1] : std::string()).Forget();
        return;
    }
    default:
        // A reset of the read announcements is the news's; a menu button has nothing to open with it.
        return;
    }
}

// Both texts are taken by value, since callers start this task without waiting and their own
// strings may be gone before the layer is ready.
Task<> PotMainOperationScene::OpenEventWebView(std::string url, std::string title)
{
    // A page of another kind of address is refused here, before anything opens.
    if (WebViewDefine::OriginOf(url).empty())
        co_return;
    const Ref<WebViewPopup> page =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    co_await page->Setup(std::move(url), std::move(title));
}

// No value at all means the plain park entrance. "gateid=5,areaid=2,isvox=True" splits into three
// parts and calls GotoPark with "5", "2" and true.
void PotMainOperationScene::ParkAction(const std::optional<std::string>& where)
{
    CloseSideMenu();
    if (!where) {
        GotoPark({}, {}, false);
        return;
    }
    const std::vector<std::string> parts = Split(*where, ",");
    // Neither helper checks its index, so the conditions below test the number of parts before
    // they use one.
    const auto startsWith = [&](std::size_t index, std::string_view name) { return parts[index].starts_with(name); };
    const auto value = [&](std::size_t index, std::string_view name) {
        return SchemeLink::PairValue(parts[index], name).value_or("");
    };
    // Names must come in this order and in one of these three counts. Anything else, such as an
    // area without a gate, closes the side menu and goes nowhere.
    if (parts.size() == 1 && startsWith(0, "gateid"))
        GotoPark(value(0, "gateid"), {}, false);
    else if (parts.size() == 2 && startsWith(0, "gateid") && startsWith(1, "areaid"))
        GotoPark(value(0, "gateid"), value(1, "areaid"), false);
    else if (parts.size() == 3 && startsWith(0, "gateid") && startsWith(1, "areaid") && startsWith(2, "isvox"))
        GotoPark(value(0, "gateid"), value(1, "areaid"), ToLower(value(2, "isvox")) == "true");
}

} // namespace Verant::Pomlet
