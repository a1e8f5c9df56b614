/*
 * Runs the choice of fruits for an aroma and the request that blends them. The screen reports taps
 * through callbacks and this handler owns the state: selectFruits, one entry per piece, and
 * generating, which blocks changes during a request. Each change ends in ShowGenerateInfo, which
 * pushes the whole choice back to the screen, while UpdateFruitsList rebuilds the grid from the
 * item model and opens the screen if there is none. OpenGenerateAromaLayer must run first, as it
 * makes the filterHandler that the list is built from.
 */
#include "app/recipe/aroma/GenerateAromaHandler.h"

#include "app/core/ExternalUrl.h"
#include "app/core/items/InventoryDefine.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/network/ServerRpc.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/filter/ItemFilterHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/web/WebViewLayer.h"

#include "item/item.pb.h"
#include "recipe/recipe.client.h"

#include "engine/core/ScopeGuard.h"
#include <algorithm>

namespace Verant::Pomlet {

// The sound handler may be null, which is the header's default; OnGenerate checks it before
// playing.
GenerateAromaHandler::GenerateAromaHandler(IAppHandlers& appHandlers, ISoundHandler* sound)
    : AbstractHandler(appHandlers), soundHandler(sound)
{}

GenerateAromaHandler::~GenerateAromaHandler() = default;

void GenerateAromaHandler::OpenGenerateAromaLayer()
{
    // A choice left from an earlier visit is dropped before the list is built, so the screen
    // starts with empty places.
    selectFruits.clear();
    filterHandler = Make<Filter::ItemFilterHandler>(LayerHandler(), Master().Item(),
                                                    Filter::ItemFilterSetting(Filter::SortType::GET_DESC, {}, 0, {}),
                                                    Filter::Mode::NORMAL);
    UpdateFruitsList().Forget();
}

Task<> GenerateAromaHandler::Unload()
{
    co_await LayerHandler().ForceRemoveLayerAsync(
        LayerType::Middle, {SubLayerType::GenerateAromaLayer, SubLayerType::GenerateAromaResultPopupLayer});
}

// Reads the item model anew on each call, so a list built after UpsertItems already shows the
// lowered stocks. The order and the hidden fruits come from filterHandler's current setting.
FruitPickList GenerateAromaHandler::FruitsList() const
{
    FruitPickList list;
    const auto fruits =
        filterHandler->DoFilterAndSort(UserModel().Own().Items(), InventoryDefine::GetItemTypes(SubCategory::FRUIT));
    for (const Ref<const ::item::UserItem>& item : fruits)
        // A fruit may be chosen as often as it is held, and its tile shows how many.
        list.push_back({.itemId = item->id(), .markedCount = item->stock(), .mostPicks = item->stock()});
    return list;
}

// Serves both the first opening and later refreshes. A screen that is open gets a new list in
// place; one that is gone or on its way out is replaced by a new layer with fresh callbacks and
// its ticker bar.
Task<> GenerateAromaHandler::UpdateFruitsList()
{
    FruitPickList list = FruitsList();
    Ref<GenerateAromaLayer> screen = generateAromaLayer.Lock();
    if (screen && !screen->HasBegunClosing()) {
        screen->UpdateList(std::move(list));
    } else {
        screen = co_await LayerHandler().AddLayerAsync<GenerateAromaLayer>(LayerType::Middle,
                                                                           SubLayerType::GenerateAromaLayer);
        // Stored before the rest of the set-up, because ShowGenerateInfo reaches the screen
        // through this weak reference.
        generateAromaLayer = screen;
        // The two getters answer from selectFruits at the moment they are asked, so the screen
        // needs no copy of the choice that could fall behind.
        screen->Setup(std::move(list),
                      {
                          .onSelect = {this, [this](const std::string& itemId) { OnSelectFruit(itemId); }},
                          .onDelete = {this, [this](int index) { OnDeleteFruit(index); }},
                          .onGenerate = {this, [this] { OnGenerate().Forget(); }},
                          .onSortOpen = {this, [this] { OnTapFilterButton().Forget(); }},
                          .onHelp = {this, [this] { OnHelp().Forget(); }},
                          .onClose = {this, [this] { OnClose(); }},
                          .getSelectCount = [this](const std::string& itemId) { return SelectCount(itemId); },
                          .getIsLimit = [this] { return IsLimit(); },
                      });
        const Ref<GlobalTelopBar> ticker = co_await LayerHandler().GetContentsTelopBarAsync();
        telopBar = ticker;
        ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(),
                             GlobalTelopBar::LayerType::Common);
    }
    // The screen may have begun to close while the layer or the ticker was awaited; then there is
    // nothing left to fill in.
    if (screen->HasBegunClosing())
        co_return;
    screen->SetSortName(filterHandler->Setting().SortTypeSetting);
    screen->UpdateFilterButton(filterHandler->isFilterOn());
    ShowGenerateInfo();
    if (const Ref<GlobalTelopBar> ticker = telopBar.Lock())
        ticker->MoveFront();
}

// The cost itself is enough: with a cost of 100, a balance of 100 passes and 99 does not.
bool GenerateAromaHandler::VereraEnough() const
{
    return UserModel().Wallet().TotalVerera().Value() >= GenerateAromaDefines::GENERATE_VERERA_COST;
}

// Call this after any change of selectFruits or of the balance. It refreshes the places and the
// button, then has the grid refresh with the list it already holds; without a screen it does
// nothing.
void GenerateAromaHandler::ShowGenerateInfo()
{
    if (const Ref<GenerateAromaLayer> screen = generateAromaLayer.Lock()) {
        screen->UpdateGenerateInfo(selectFruits, VereraEnough());
        screen->UpdateList();
    }
}

// Counts pieces, not kinds: a choice of A, B, A gives 2 for A, 1 for B and 0 for C.
int GenerateAromaHandler::SelectCount(const std::string& itemId) const
{
    return static_cast<int>(std::ranges::count(selectFruits, itemId));
}

bool GenerateAromaHandler::IsLimit() const
{
    return static_cast<int>(selectFruits.size()) >= GenerateAromaDefines::REQUIRED_FRUIT_COUNT;
}

// With ten pieces chosen, or a blend under way, the tap is dropped without a message, so
// selectFruits cannot grow past REQUIRED_FRUIT_COUNT.
void GenerateAromaHandler::OnSelectFruit(const std::string& itemId)
{
    if (IsLimit() || generating)
        return;
    selectFruits.push_back(itemId);
    ShowGenerateInfo();
}

void GenerateAromaHandler::OnDeleteFruit(int index)
{
    if (index < 0 || index >= static_cast<int>(selectFruits.size()) || generating)
        return;
    // Later pieces move up by one: taking index 1 out of A, B, C leaves A, C, with C now at index
    // 1. ShowGenerateInfo then gives the places their new contents.
    selectFruits.erase(selectFruits.begin() + index);
    ShowGenerateInfo();
}

Task<> GenerateAromaHandler::ShowNotice(std::string message)
{
    const auto popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(message, {}, true);
}

// Checks the dd first and the number of fruits second, so a player short of both is told of the
// dd. After the server's answer the used fruits and the new aroma are booked in the local model,
// the choice is emptied and the result popup opens.
Task<> GenerateAromaHandler::OnGenerate()
{
    if (generating)
        co_return;
    if (!VereraEnough()) {
        co_await ShowNotice(Localize("アロマの生成には{0}ddが必要です", GenerateAromaDefines::GENERATE_VERERA_COST));
        co_return;
    }
    if (!IsLimit()) {
        co_await ShowNotice(Localize("木の実を{0}個えらんでください", GenerateAromaDefines::REQUIRED_FRUIT_COUNT));
        co_return;
    }
    ::recipe::AromaRequest request;
    for (const std::string& fruitId : selectFruits)
        request.add_fruit_id_list(fruitId);
    // From here until Release the flag makes OnSelectFruit, OnDeleteFruit and a second OnGenerate
    // return early, so the choice stays equal to what was sent.
    Hold busy({this, [this] { generating = false; }});
    generating = true;
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::recipe::RecipeClient(invoker).GenerateAroma(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    // Released before the result is looked at, so the success and the error path both leave the
    // choice open to changes again.
    busy.Release();
    if (result.Error) {
        // The server took nothing: the choice stays, and the list shows the stocks as they are.
        UpdateFruitsList().Forget();
        co_return;
    }
    // This refers into result, which lives as long as the coroutine does, so it may still be read
    // after the waits below.
    const ::recipe::AromaResultData& made = *result.Result;
    std::vector<std::pair<std::string, int>> changes;
    // The server reports used amounts as positive numbers and UpsertItems takes differences: three
    // pieces used become -3, while the aroma's amount is added as it is.
    for (const ::common::ItemWithQty& used : made.used_list())
        changes.emplace_back(used.item_id(), -used.qty());
    changes.emplace_back(made.aroma().item_id(), made.aroma().qty());
    UserModel().Operator().UpsertItems(changes, IslandNotice::Yes);
    // Emptied before the refresh, so that the places and the counts per fruit start again from
    // zero.
    selectFruits.clear();
    UpdateFruitsList().Forget();
    const auto popup = co_await LayerHandler().AddLayerAsync<GenerateAromaResultPopupLayer>(
        LayerType::Middle, SubLayerType::GenerateAromaResultPopupLayer);
    popup->Setup(made.aroma().item_id(), {});
    if (soundHandler)
        soundHandler->PlaySystemSe(SeType::GeneratePotion);
    // The server took the dd: the header and the blend button follow the new balance.
    co_await UserModel().Operator().LoadBalanceTask();
    ShowGenerateInfo();
}

Task<> GenerateAromaHandler::OnTapFilterButton()
{
    co_await filterHandler->OpenFilterLayer({this, [this](bool changed) { OnFilterClose(changed); }},
                                            Filter::SortType::GET_ASC, {Filter::SortType::WISH_ASC});
}

// An unchanged filter needs no new list, so closing the filter screen without a change leaves the
// grid as it is.
void GenerateAromaHandler::OnFilterClose(bool changed)
{
    // The choice is kept, even of fruits the new filter hides.
    if (changed)
        UpdateFruitsList().Forget();
}

Task<> GenerateAromaHandler::OnHelp()
{
    const auto page = co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    co_await page->Setup(ExternalUrlPage::Faq, true, "", {});
}

// The ticker bar is closed only if it still exists and ShowBeforeTelop returns false.
void GenerateAromaHandler::OnClose()
{
    if (const Ref<GlobalTelopBar> ticker = telopBar.Lock(); ticker && !ticker->ShowBeforeTelop())
        LayerHandler().CloseContentsTelopBar(CloseMode::Force);
}

} // namespace Verant::Pomlet
