/*
 * Loads the recipe list page by page, turns each reply into display entries and keeps the list
 * layer, detail card, header and ticker in step with them. Open restores the saved sort and filter
 * and starts the first load; UpdateList fetches and stores rows, ShowList opens or refreshes the
 * layer. Sorting and finished actions go through ReloadAll, which fetches everything again from
 * offset 0. Layers are looked up again after each wait, since the player can close them meanwhile,
 * and fullLoads marks which replies are still current. currentListDatas and the open card share
 * entry objects, so a change to one shows in the other until a reload replaces the rows.
 */
#include "app/recipe/RecipeHandler.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/IApplicationProvider.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/NotAvailable.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/gpshop/VereraConvertHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/items/RecipeMasterRepository.h"
#include "app/master/items/TreeMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/network/ServerRpc.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/recipe/RecipeDetailLayer.h"
#include "app/recipe/RecipeListLayer.h"
#include "app/recipe/RecipeSortLayer.h"
#include "app/recipe/transformation/RecipeTransformationHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/web/WebViewLayer.h"
#include "engine/core/Format.h"
#include "engine/core/ScopeGuard.h"

#include "master/item_master.pb.h"
#include "master/pomlet_master.pb.h"
#include "master/recipe_master.pb.h"
#include "master/setting_master.pb.h"
#include "master/tree.pb.h"
#include "recipe/recipe.client.h"

namespace Verant::Pomlet {

using namespace RecipeDefines;

namespace {

/// The full reload asks for every page that was ever loaded, and one more.
int FullReloadLimit(int maxOffset)
{
    // maxOffset is where the furthest requested page starts, so the added NumberOfTime covers that
    // page itself. With pages of 20 and a last offset of 40, the limit is 60.
    return maxOffset + NumberOfTime;
}

} // namespace

RecipeHandler::RecipeHandler(IApplicationProvider& provider, Callback<void(const std::string&)> profile)
    : AbstractHandler(provider), soundHandler(provider.Sound()), openProfile(std::move(profile))
{
    // Held weakly, so the upload and cache callbacks stored in the transformation handler do not
    // own the provider.
    const Weak<IApplicationProvider> app = &provider;
    transformationHandler = Engine::Make<RecipeTransformationHandler>(
        provider, provider.Sound(),
        ThumbnailCreator::AvatarUpload{
            this,
            [app](std::string png, ThumbnailCreator::UploadKind kind) -> Task<std::optional<std::string>> {
                return app->AwsUploader().UploadPngAsync(std::move(png), kind);
            }},
        ThumbnailCreator::PomletUpload{this,
                                       [app](std::string png, std::string uid) -> Task<std::optional<std::string>> {
                                           return app->AwsUploader().UploadPomletThumbnail(std::move(png),
                                                                                           std::move(uid));
                                       }},
        ThumbnailCreator::RemoveCache{this,
                                      [app](const std::string& key) { app->Asset().RawImage().RemoveCache(key); }},
        Callback<>{this, [this] { ReloadAll(); }});
}

RecipeHandler::~RecipeHandler() = default;

// Item types that are not medicines give nullopt; OnMake turns that into an empty name.
std::optional<std::string> RecipeHandler::GetMedicineName(int itemType)
{
    switch (itemType) {
    case Radidiviv:
        return Localize("ラディディヴィヴ");
    case Dozodozaz:
        return Localize("ドゾドザズ");
    case Ridaduveduz:
        return Localize("リダドゥヴェドゥズ");
    default:
        return std::nullopt;
    }
}

// Joins three sources into one entry: the server's reply for this player's state, the master data
// for names, cost and materials, and the local model for stock and balance. A missing master
// record is not an error; the fields that depend on it keep their defaults.
Ref<RecipeListLayoutData> RecipeHandler::CreateRecipeLayoutData(const ::recipe::RecipeInfo& info) const
{
    const auto entry = Engine::Make<RecipeListLayoutData>();
    entry->recipeId = info.recipe_id();
    entry->recipeItem = Master().Item().GetOrDefault(info.recipe_id());
    const auto recipe = Master().Recipe().GetOrDefault(info.recipe_id());
    if (recipe) {
        entry->pomletId = recipe->pomlet_id();
        entry->cost = recipe->cost();
        // The materials come from the master; the reply's own list is not read.
        for (const ::common::ItemWithQty& material : recipe->material_list()) {
            // The stock is cut off at 0, so a negative local count never reaches the display.
            RecipeMaterialData data{.itemId = material.item_id(),
                                    .requiredNum = material.qty(),
                                    .stock = std::max(0, UserModel().Own().HavingCount(material.item_id()))};
            if (const auto item = Master().Item().GetOrDefault(material.item_id())) {
                data.itemType = item->type();
                data.itemName = item->name();
            }
            // Only fruits get a tree, found by way of the fruit's id. The tree's display name
            // comes from the item master, so it can stay empty even when the tree itself is found.
            if (data.itemType == Fruit) {
                if (const auto tree = Master().Tree().GetByFruitId(material.item_id())) {
                    data.treeId = tree->tree_id();
                    if (const auto treeItem = Master().Item().GetOrDefault(tree->tree_id()))
                        data.treeName = treeItem->name();
                }
            }
            entry->materials.push_back(std::move(data));
        }
    }
    // Has to follow the recipe lookup, which sets pomletId; without a recipe this searches with
    // the default id.
    if (const auto species = Master().Pomlet().GetOrDefault(entry->pomletId)) {
        entry->name = species->name();
        entry->scientificName = species->scientific_name();
        entry->description = species->description();
    }
    entry->qty = info.qty();
    // Whether the materials suffice is the server's word, while the balance is weighed locally. A
    // balance equal to the cost is enough: 100 against a cost of 100 passes.
    entry->materialEnough = info.material_enough();
    entry->vereraEnough = UserModel().Wallet().TotalVerera().Value() >= entry->cost;
    entry->canUse = entry->qty > 0;
    entry->canMake = entry->vereraEnough && entry->materialEnough;
    entry->compounded = info.compounded();
    entry->isFavorite = info.favorited();
    // The server reports what has been seen and the entry keeps the opposite, so an unchecked
    // recipe carries the new mark.
    entry->isNew = !info.checked();
    return entry;
}

// Both sides are in milliseconds, and the release counts from the start time itself, not from the
// moment after it.
bool RecipeHandler::IsRidaduveduzReleased() const
{
    return TimeUtility::GetCurrentUnixTimestampMillis() >= Master().Setting().RecipeSetting().ridaduveduz_start_at();
}

void RecipeHandler::Open(Callback<> close)
{
    onClose = std::move(close);
    // Starts from a fresh model on each opening, so nothing but the saved sort and filter carries
    // over from the last visit.
    recipeSortDataModel = {};
    recipeSortDataModel.SetIsRidaduveduzReleased(IsRidaduveduzReleased());
    const auto sort = static_cast<SortType>(
        ParseSavedSetting<SortType>(LocalData().GetString(LocalSaveKey::RecipeSortType, EnumName(DEFAULT_SORT_TYPE))));
    // The fallback is an enum name, but OnSelectSortType saves the filter as a decimal number, so
    // the parser has to accept both forms here. The sort type is stored by name in either case.
    const int filter = ParseSavedSetting<FilterType>(
        LocalData().GetString(LocalSaveKey::RecipeFilterType, EnumName(DEFAULT_FILTER_TYPE)));
    recipeSortDataModel.SetRecipeSortData(sort, filter);
    // Offset 0 makes this a full load, which replaces whatever rows an earlier visit left in
    // currentListDatas.
    UpdateList(0, NumberOfTime).Forget();
}

// Reads sort, filter and order from recipeSortDataModel when called, so the model must be set
// before a load is started. Returns null on a network error.
Task<Ref<const ::recipe::RecipeData>> RecipeHandler::GetRecipe(int offset, int limit)
{
    ::recipe::RecipeRequest request;
    request.mutable_list_param()->set_offset(offset);
    request.mutable_list_param()->set_limit(limit);
    request.set_sort_type(recipeSortDataModel.GetProtoSortType());
    for (const int type : recipeSortDataModel.GetFilterItemTypeList())
        request.add_filter_list(static_cast<::item_type_enum::ItemType>(type));
    request.set_order(recipeSortDataModel.RecipeOrderType);
    // Each page and each order is a call of its own, so that a reload asked for while a page is on its way is sent
    // after it rather than taken for its repeat.
    const std::string key = Format("{0}/{1}/{2}/{3}/{4}", offset, limit, static_cast<int>(request.sort_type()),
                                   static_cast<int>(request.order()), recipeSortDataModel.FilterType);
    const auto result = co_await Network().AsyncUnaryCallTask(
        Keyed(key, [request](CallInvoker& invoker) { return ::recipe::RecipeClient(invoker).GetRecipeData(request); }),
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    co_return result.Error ? nullptr : result.Result;
}

// An offset below 1 means a full load that replaces the list; anything higher is a page to append.
// Both run as coroutines that can overlap, so a reply is checked against the current state before
// it changes anything.
Task<> RecipeHandler::UpdateList(int offset, int limit)
{
    // Recorded before the request and never lowered here, so a later full reload covers this page
    // even if the request for it fails.
    maxOffset = std::max(maxOffset, offset);
    // A page that a full load overtook, or that no longer follows the list as it stands, would add rows that the list
    // has already or that belong to another order.
    const bool full = offset < 1;
    // A full load takes a new number, a page borrows the current one. If a page starts under
    // number 5 and a reload raises it to 6, the page's reply sees 5 against 6 and is dropped. Of
    // two overlapping full loads only the later one counts, whichever reply comes first.
    const int load = full ? ++fullLoads : fullLoads;
    const auto reply = co_await GetRecipe(offset, limit);
    // The last test lets a page in only where the list ends. With 40 rows, a page for offset 40 is
    // added; a second reply for the same page then finds more rows and is dropped, which keeps out
    // duplicates.
    if (!reply || load != fullLoads || (!full && offset != static_cast<int>(currentListDatas.size())))
        co_return;
    // Set only after the checks, so a dropped reply cannot move the point from which OnMore
    // continues.
    nextOffset = reply->next_offset();
    std::vector<Ref<RecipeListLayoutData>> entries;
    for (const ::recipe::RecipeInfo& info : reply->recipe_list())
        entries.push_back(CreateRecipeLayoutData(info));
    if (full)
        currentListDatas = std::move(entries);
    else
        currentListDatas.insert(currentListDatas.end(), entries.begin(), entries.end());
    co_await ShowList(reply);
}

Task<> RecipeHandler::ShowList(Ref<const ::recipe::RecipeData> reply)
{
    Ref<RecipeListLayer> list = recipeListLayer.Lock();
    // A layer on its way out counts as gone, so the rows go to a new layer and not to one about to
    // disappear.
    if (list && list->HasBegunClosing())
        list = nullptr;
    if (!list) {
        // Another reply is already waiting for the layer, and a second one must not be added. The
        // rows are not lost: UpdateList has stored them in currentListDatas, which the waiting
        // call reads only after its layer has arrived.
        if (openingList)
            co_return;
        Hold opening({this, [this] { openingList = false; }});
        openingList = true;
        list = co_await LayerHandler().AddLayerAsync<RecipeListLayer>(LayerType::Middle, SubLayerType::RecipeListLayer);
        opening.Release();
        recipeListLayer = list;
        // onReload is deliberately given an empty action, so a reload request from the layer
        // fetches nothing; fresh rows come through ReloadAll.
        list->Setup(currentListDatas,
                    {.onSelect = {this, [this](const Ref<RecipeListLayoutData>& entry,
                                               RecipeListButtonType type) { OnButtonAction(entry, type); }},
                     .onSort = {this, [this] { OpenSortLayer().Forget(); }},
                     .onClose = {this, [this] { OnCloseList(); }},
                     .onReload = {this, [] {}},
                     .onMore = {this, [this] { OnMore(); }},
                     .onHelp = {this, [this] { OpenHelp().Forget(); }}});
    } else
        list->UpdateList(currentListDatas);
    list->SetSortName(SortTypeShortName(recipeSortDataModel.SortType));
    list->UpdateIcon(recipeSortDataModel.RecipeOrderType, recipeSortDataModel.FilterType);
    list->UpdateCount(reply->total_count(), reply->recipe_list_size());
    co_await ShowHeaderAndTicker();
    // Locked anew because the wait for header and ticker gave the player time to close the list.
    if (const Ref<RecipeListLayer> shown = recipeListLayer.Lock())
        shown->Reloaded();
}

// Both bars are shared contents of the layer handler and not created here. The weak links kept in
// telopBar and globalHeader let CloseHeaderAndTicker find them later.
Task<> RecipeHandler::ShowHeaderAndTicker()
{
    const Ref<GlobalTelopBar> ticker = co_await LayerHandler().GetContentsTelopBarAsync();
    telopBar = ticker;
    ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::Common);
    const Ref<GlobalHeader> header = co_await LayerHandler().GetContentsHeaderAsync();
    globalHeader = header;
    header->ShowTab(GlobalHeader::SHOWTYPE::Verera);
    header->UpdateVerEraButtonAction({this, [this](HeaderTabType type) {
                                          if (type != HeaderTabType::Verera)
                                              return;
                                          // Created on the first tap and then kept, so later taps
                                          // use the same handler. When the exchange calls back,
                                          // UpdateVerEra weighs the prices again without a server
                                          // call.
                                          if (!vereraConvertHandler)
                                              vereraConvertHandler = Engine::Make<VereraConvertHandler>(AppHandlers());
                                          vereraConvertHandler->OpenVereraConvert({this, [this] { UpdateVerEra(); }});
                                      }});
    const Ref<RecipeListLayer> list = recipeListLayer.Lock();
    if (!list || list->HasBegunClosing())
        CloseHeaderAndTicker(); // The player left while the header came: it goes too.
}

void RecipeHandler::OnButtonAction(const Ref<RecipeListLayoutData>& entry, RecipeListButtonType type)
{
    switch (type) {
    case RecipeListButtonType::Detail:
        OpenDetail(entry).Forget();
        return;
    case RecipeListButtonType::Make:
        OnMake(entry, false).Forget();
        return;
    case RecipeListButtonType::Use:
        OnUse(entry).Forget();
        return;
    }
}

void RecipeHandler::OnMore()
{
    // An offset of 0 must not get through: UpdateList would take it for a full load and replace
    // the list with a single page.
    if (nextOffset > 0)
        UpdateList(nextOffset, NumberOfTime).Forget();
}

// Covers all pages requested so far in one call, so a player who has scrolled far down keeps those
// rows after a reload. It also makes replies still on their way outdated, through the counter in
// UpdateList.
void RecipeHandler::ReloadAll()
{
    UpdateList(0, FullReloadLimit(maxOffset)).Forget();
}

void RecipeHandler::UpdateVerEra()
{
    // The exchange has closed: each entry weighs its price against the balance as it now stands.
    const Ref<RecipeListLayer> list = recipeListLayer.Lock();
    if (!list || currentListDatas.empty())
        return;
    const std::int64_t balance = UserModel().Wallet().TotalVerera().Value();
    for (const Ref<RecipeListLayoutData>& entry : currentListDatas) {
        // The same rule as in CreateRecipeLayoutData, and the two have to stay alike. With a
        // balance of 500, entries costing 500 or less become affordable, but canMake still needs
        // the materials, which an exchange does not change.
        entry->vereraEnough = balance >= entry->cost;
        entry->canMake = entry->vereraEnough && entry->materialEnough;
    }
    list->UpdateList(currentListDatas);
}

// Redraws from the entries in memory, for changes to marks that need no new rows from the server.
void RecipeHandler::RefreshList()
{
    if (const Ref<RecipeListLayer> list = recipeListLayer.Lock())
        list->UpdateList(currentListDatas);
}

Task<> RecipeHandler::OpenSortLayer()
{
    // Asked again here because the release time may have passed while the list was open.
    recipeSortDataModel.SetIsRidaduveduzReleased(IsRidaduveduzReleased());
    const auto sort =
        co_await LayerHandler().AddLayerAsync<RecipeSortLayer>(LayerType::Middle, SubLayerType::RecipeSortLayer);
    recipeSortLayer = sort;
    sort->Setup(recipeSortDataModel.SortType, recipeSortDataModel.FilterType, recipeSortDataModel.IsReleasedRidaduveduz,
                {this, [this](SortType type, int filter, ::recipe_enum::RecipeOrderType order) {
                     OnSelectSortType(type, filter, order);
                 }});
}

void RecipeHandler::OnSelectSortType(SortType sortType, int filter, ::recipe_enum::RecipeOrderType order)
{
    // The model comes first, since the reload at the end builds its request from it.
    recipeSortDataModel.SetRecipeSortData(sortType, filter);
    LocalData().SetString(LocalSaveKey::RecipeSortType, EnumName(sortType));
    LocalData().SetString(LocalSaveKey::RecipeFilterType, std::to_string(filter));
    LocalData().Save();
    // The name and icons change at once and do not wait for the reload, which may take a while or
    // fail.
    if (const Ref<RecipeListLayer> list = recipeListLayer.Lock()) {
        list->SetSortName(SortTypeShortName(sortType));
        list->UpdateIcon(order, filter);
    }
    ReloadAll();
}

Task<> RecipeHandler::OpenDetail(Ref<RecipeListLayoutData> entry)
{
    // Set before any wait, as the material, favourite and close callbacks all work on this entry.
    currentDetailData = entry;
    currentDetailInitialFavorite = entry->isFavorite;
    if (entry->isNew) {
        // A new recipe is marked as seen on the server first, and the card stays closed if that
        // fails. The entry then keeps its new mark, so the next tap tries again.
        if (!co_await Checked(entry->recipeId))
            co_return;
        entry->isNew = false;
        // The entry has lost its new mark in memory, and a redraw is enough to show that in the
        // list.
        RefreshList();
    }
    const auto detail =
        co_await LayerHandler().AddLayerAsync<RecipeDetailLayer>(LayerType::Middle, SubLayerType::RecipeDetailLayer);
    recipeDetailLayer = detail;
    detail->Setup(
        entry,
        {.onMake = {this, [this](const Ref<RecipeListLayoutData>& made,
                                 bool byBalloon) { OnMake(made, byBalloon).Forget(); }},
         .onUse = {this, [this](const Ref<RecipeListLayoutData>& used) { OnUse(used).Forget(); }},
         .onMaterial = {this, [this](const Ref<RecipeListLayoutData>& shown,
                                     const RecipeMaterialData& material) { OnSelectMaterial(shown, material); }},
         .onFavorite = {this, [this] { OnFavorite(); }},
         .onClose = {this, [this] { OnCloseDetail().Forget(); }}},
        LocalData());
}

// Returns whether the server accepted the mark. OpenDetail depends on the answer, while Make goes
// on regardless.
Task<bool> RecipeHandler::Checked(std::string recipeId)
{
    ::recipe::RecipeIdData request;
    request.set_recipe_id(recipeId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        Keyed(recipeId,
              [request](CallInvoker& invoker) { return ::recipe::RecipeClient(invoker).SetChecked(request); }),
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    co_return !result.Error;
}

// Changes only the entry and the card; nothing is sent until OnCloseDetail.
void RecipeHandler::OnFavorite()
{
    if (!currentDetailData)
        return;
    currentDetailData->isFavorite = !currentDetailData->isFavorite;
    if (const Ref<RecipeDetailLayer> detail = recipeDetailLayer.Lock())
        detail->UpdateFavorite(currentDetailData->isFavorite);
}

Task<> RecipeHandler::OnCloseDetail()
{
    // Kept in a local Ref, since currentDetailData may already point to another card when the
    // reply comes.
    const Ref<RecipeListLayoutData> entry = currentDetailData;
    // Compares with the state at opening, not with the last tap: a favourite switched on and off
    // again ends where it began and sends nothing.
    if (!entry || entry->isFavorite == currentDetailInitialFavorite)
        co_return;
    // The mark is sent once, as the card closes; the player's choice stands whatever the answer.
    currentDetailInitialFavorite = entry->isFavorite;
    ::recipe::FavoriteRequest request;
    request.set_recipe_id(entry->recipeId);
    request.set_favorite(entry->isFavorite);
    co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::recipe::RecipeClient(invoker).SetFavorite(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    // Runs after the answer whether or not it was an error. The list shows the new mark because
    // its row is the same object as the card's entry, unless a reload has replaced the rows
    // meanwhile.
    RefreshList();
}

Task<> RecipeHandler::OpenHelp()
{
    const auto page = co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    co_await page->Setup(ExternalUrlPage::HelpCompound, true, "", {});
}

// Called both when the list closes and when the header arrives after the list has gone, so either
// bar may be missing and each is tested on its own.
void RecipeHandler::CloseHeaderAndTicker()
{
    if (const Ref<GlobalHeader> header = globalHeader.Lock())
        header->Close(CloseMode::Force);
    // ShowBeforeTelop gets the first chance: when it returns true the bar stays open, and only
    // otherwise is it closed.
    if (const Ref<GlobalTelopBar> ticker = telopBar.Lock(); ticker && !ticker->ShowBeforeTelop())
        LayerHandler().CloseContentsTelopBar(CloseMode::Force);
}

void RecipeHandler::OnCloseList()
{
    // The bars go first, before the owner's callback, which may go on to open something else.
    CloseHeaderAndTicker();
    if (onClose)
        onClose();
}

Task<> RecipeHandler::Unload()
{
    // The transformation handler finishes unloading before this handler's own layers are removed,
    // and the caller can wait for both. The layers are removed by type, so the weak links need no
    // clearing here: they simply stop locking once their layers are gone.
    co_await transformationHandler->Unload();
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle,
                                                  {SubLayerType::RecipeListLayer, SubLayerType::RecipeDetailLayer,
                                                   SubLayerType::RecipeHintLayer, SubLayerType::RecipeBalloonLayer,
                                                   SubLayerType::RecipeSortLayer, SubLayerType::Connecting});
}

} // namespace Verant::Pomlet
