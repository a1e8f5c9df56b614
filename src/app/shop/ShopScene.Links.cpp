/*
 * Turns links, scheme actions and action keys into shop screens. ShopLinks parses the strings, and
 * the methods here switch on the result or pass a theme id to OnSelectTheme, which hides the list
 * and opens the theme's detail inside a fade. CloseThemeScreen is the way back: it drops the
 * selector, restores the list and reopens the news. The header layers are held weakly and skipped
 * when gone, and the date queries read the model's shop list.
 */
#include "app/shop/ShopScene.h"
#include "app/giftcatalog/GiftCatalogHandler.h"

#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/gacha/ticket/LootboxTicketHeaderLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/shop/IShopSelector.h"
#include "app/shopmodel/ShopDates.h"
#include "app/shopmodel/ShopModel.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/async/Wait.h"
#include "engine/core/Parse.h"

#include "enum/tutorial_enum.pb.h"

namespace Verant::Pomlet {

void ShopScene::OnScheme(const std::string& link)
{
    using Kind = ShopLinks::SchemeRoute::Kind;
    // The current scene takes part in the routing, so the link alone does not settle whether the
    // action runs here or a scene is loaded.
    const ShopLinks::SchemeRoute route = ShopLinks::RouteScheme(link, SceneHandler().CurrentScene());
    switch (route.kind) {
    case Kind::None:
        return;
    case Kind::RevivalList:
        OpenRevivalGachaListLayer().Forget();
        return;
    case Kind::InShop:
        SchemeAction(route.parameter).Forget();
        return;
    case Kind::LoadScene:
        // The parameter is stored before the load is requested, so that it is already in place
        // when the next scene starts.
        SetSchemeParameter(route.parameter);
        SceneHandler().LoadScene(route.scene);
        return;
    }
}

// The action is taken by value because OnScheme does not wait for this task, and its route is gone
// once it returns.
Task<> ShopScene::SchemeAction(std::string action)
{
    const ShopLinks::ShopParameter parameter = ShopLinks::ReadAction(action);
    if (const auto* theme = std::get_if<ShopLinks::ThemeLink>(&parameter)) {
        defaultGachaThemeId = theme->themeId;
        defaultGachaDetailId = theme->gachaId;
        co_await OpenGachaDetail(defaultGachaThemeId, defaultGachaDetailId, false, false);
        // The theme id stays in the member while the detail opens and goes back to 0, which stands
        // for no theme.
        defaultGachaThemeId = 0;
    } else if (std::holds_alternative<ShopLinks::PackLink>(parameter)) {
        OpenPackList();
    } else if (std::holds_alternative<ShopLinks::TicketListLink>(parameter)) {
        co_await OpenLootboxTicketListPopup();
    }
}

// The tasks are started without being awaited, so this returns before their layers are up.
void ShopScene::OnSelectAction(const std::string& key, const std::string& value)
{
    using Kind = ShopLinks::ShopAction::Kind;
    const ShopLinks::ShopAction action = ShopLinks::ReadActionKey(key, value);
    switch (action.kind) {
    case Kind::Close:
    case Kind::CloseRevival:
        // Both closing kinds share one path. The flag is copied into the callback because action
        // is a local that does not outlive this call, while the fade may run the callback later.
        Fade({this, [this, revival = action.kind == Kind::CloseRevival] { return CloseThemeScreen(revival); }})
            .Forget();
        return;
    case Kind::HeaderShow:
        ShowHeaders(action.show, true);
        return;
    case Kind::GachaRatio:
        OpenGachaRatio(action.gachaId).Forget();
        return;
    case Kind::GachaExecute:
        OnLotteryGacha(action.gachaId, false).Forget();
        return;
    case Kind::LuckyBagRatio:
        OpenLuckyBagRatio(action.value).Forget();
        return;
    case Kind::StorePurchase:
        BuyStoreItem(action.value).Forget();
        return;
    case Kind::PerfumeTutorial:
        LayerHandler().OpenTutorial(::tutorial_enum::GetPerfume, {});
        return;
    case Kind::None:
        return;
    }
}

Task<> ShopScene::CloseThemeScreen(bool revival)
{
    // The member is emptied before Clear runs, so a second close finds null and the selector is
    // cleared once.
    if (const Ref<IShopSelector> selector = std::exchange(shopSelector, nullptr))
        selector->Clear();
    // A revival theme's list is merely shown again, while the other way waits for a refresh before
    // the news is opened.
    if (revival)
        GachaListSetActive(true);
    else
        co_await GachaListRefresh();
    co_await OpenShopNewsLayer();
}

// The tickets also depend on the category: ShowHeaders(true, ...) outside DuroGacha calls
// Show(false) on them, so they are hidden rather than left as they were.
void ShopScene::ShowHeaders(bool show, bool animated)
{
    if (const Ref<GlobalHeader> header = contentHeader.Lock())
        header->ShowHeader(show, animated);
    // The draw tickets are the GP gachas' only.
    if (const Ref<LootboxTicketHeaderLayer> tickets = ticketHeader.Lock())
        tickets->Show(show && model->CurrentMainCategory() == Shop::MainCategory::DuroGacha);
    if (const Ref<GlobalTelopBar> ticker = contentTelopbar.Lock())
        ticker->SetActive(show);
}

// The order matters among layers on one canvas: the ticker moves first and the tickets last, so
// the later ones end up above the earlier.
void ShopScene::BringHeadersToFront()
{
    if (const Ref<GlobalTelopBar> ticker = contentTelopbar.Lock())
        ticker->MoveFront();
    if (const Ref<GlobalHeader> header = contentHeader.Lock())
        header->MoveFront();
    if (const Ref<LootboxTicketHeaderLayer> tickets = ticketHeader.Lock())
        tickets->MoveFront();
}

// Pack links are caught before the theme id is looked for. A link that yields no theme id does
// nothing.
void ShopScene::OnSelectLink(const std::string& link, bool fromRevival, bool isRevival)
{
    if (link.starts_with("/pack")) {
        OpenPackList();
        return;
    }
    if (const auto themeId = ShopLinks::ThemeIdOfLink(link))
        OnSelectTheme(*themeId, fromRevival, isRevival).Forget();
}

void ShopScene::OnSelectLinkAtGachaList(const std::string& link, bool isRevival)
{
    // Remembered across the theme's visit: OpenShopNewsLayer reads this flag to reopen the gacha
    // list over the news.
    fromGachaList = true;
    if (link.starts_with("/pack")) {
        OpenPackList();
        return;
    }
    // The caller's isRevival is passed on as fromRevival and the last flag is false, so the
    // extension toast does not appear on this path.
    if (const auto themeId = ShopLinks::ThemeIdOfLink(link))
        OnSelectTheme(*themeId, isRevival, false).Forget();
}

// A type other than these three is ignored. For USE_TICKET_LIST fromRevival is true, so isRevival
// alone decides whether OnSelectTheme shows its toast.
void ShopScene::OnSelectGachaItemEvent(const std::string& link, ShopGachaListSetting::GachaListType type,
                                       bool isRevival)
{
    using enum ShopGachaListSetting::GachaListType;
    // The revival ticket's list opens its themes to be brought back; the other lists open them as they are.
    if (type == REVIVAL_LIST || type == ALL_LIST)
        OnSelectLink(link, false, false);
    else if (type == USE_TICKET_LIST)
        OnSelectLink(link, true, isRevival);
}

Task<> ShopScene::OnSelectTheme(std::string themeId, bool fromRevival, bool isRevival)
{
    GachaListSetActive(false);
    // The arrow is taken down, and its removal awaited, before the fade begins.
    if (model->IsTutorial())
        co_await LayerHandler().RemoveLayerAsync(CloseMode::Normal, LayerType::Middle, {SubLayerType::TutorialArrow});
    // The category is read before the fade, so the choice rests on where the player was when the
    // theme was picked.
    const Shop::MainCategory category = model->CurrentMainCategory();
    const bool opensTheme = category != Shop::MainCategory::VozovoShop && category != Shop::MainCategory::Shop;
    // "5x" names no theme: the blackout runs and nothing opens.
    const int id = Engine::ParseInt(themeId).value_or(0);
    // The detail opens inside the fade's callback. With "12" in an ordinary gacha category it
    // opens theme 12; with id 0, or in the VozovoShop and Shop categories, DelayFrames(0) stands
    // in as an empty step.
    co_await Fade({this, [this, opensTheme, id, fromRevival]() -> Task<> {
                       return opensTheme && id != 0 ? OpenGachaDetail(id, defaultGachaDetailId, false, fromRevival)
                                                    : DelayFrames(0);
                   }});
    if (isRevival && fromRevival)
        LayerHandler().AddToast(ToastType::None, Localize("<size=25>このガチャは復刻中のため、復刻チケットを<br>"
                                                          "使用すると適用期間が延長されます"));
}

// The id is kept even when there is no handler, since OpenRecipe builds its scheme from it later.
void ShopScene::OnSelectCatalog(const std::string& catalogId)
{
    bourseId = catalogId;
    if (giftCatalogHandler)
        giftCatalogHandler->OpenGiftCatalog(catalogId, {this, [this] { BringHeadersToFront(); }}, false);
}

// The first record whose link names the theme decides, and both its dates must have passed. A
// theme that ended yesterday but whose revival runs until tomorrow is not finished; an end equal
// to now counts as passed. With no list or no matching record the theme counts as finished.
bool ShopScene::IsFinished(int themeId) const
{
    const DateTime now = TimeUtility::CurrentUtc().ToLocal();
    const auto& records = model->GetShopListData();
    if (records) {
        for (const PomletShopData& record : *records) {
            if (ShopLinks::IsLinkOfTheme(record.Link, themeId))
                return record.EndDate <= now && record.RevivalEndDate <= now;
        }
    }
    return true;
}

// Tells whether a revival end date is set at all, not whether it still lies ahead, so a revival
// that has ended also gives true. An unknown theme gives false, the opposite default to
// IsFinished.
bool ShopScene::IsRevivalGacha(int themeId) const
{
    const auto& records = model->GetShopListData();
    if (records) {
        for (const PomletShopData& record : *records) {
            if (ShopLinks::IsLinkOfTheme(record.Link, themeId))
                return IsShopDateSet(record.RevivalEndDate);
        }
    }
    return false;
}

} // namespace Verant::Pomlet
