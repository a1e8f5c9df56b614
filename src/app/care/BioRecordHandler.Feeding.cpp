/*
 * Gathers tapped foods into a batch for one creature, sends it as one feed call and spreads the
 * reply over record data, gauges and food lists. `OnFeed` queues a tap and starts the feed action,
 * whose end runs `OnCareFeed`, which empties the queue and awaits `CallFeed`. `feedTimeDataList`,
 * `feedingPomlet` and `feedingPomletData` belong together: they name the waiting foods and who
 * eats them, whoever is selected later. The food detail, the shop and the checkers first send the
 * queue with `OnCareFeed(true)`. Food lists opened here report back through `FoodListActions`.
 */
#include "app/care/BioRecordHandler.h"
#include "app/network/INetworkHandler.h"
#include "app/pairwork/PairWorkHandler.h"

#include "app/care/BioRecordLayer.h"
#include "app/care/BioRecordPomletData.h"
#include "app/care/FoodListMenuLayer.h"
#include "app/care/IslandFeedingController.h"
#include "app/care/OthersPomletBioRecordLayer.h"
#include "app/care/checkers/PomletColorLayer.h"
#include "app/care/checkers/PomletSizeLayer.h"
#include "app/care/feedshop/FeedShopHandler.h"
#include "app/core/ExternalUrl.h"
#include "app/core/IQuestNoticeService.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SceneType.h"
#include "app/creatures/IslandPomlet.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletLevelMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/items/MysteryFeedMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletColors.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IFreeFeedItemModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "engine/async/Wait.h"
#include "engine/core/ScopeGuard.h"

#include "care/care.pb.h"
#include "enum/item_type.pb.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"
#include "master/mysteryfeed_master.pb.h"

#include <algorithm>
#include <numeric>

namespace Verant::Pomlet {

namespace {

constexpr const char* FullVoice = "se_voice";

// Adds up what the waiting foods would give; an entry without a master row counts as 0, so 20, 30
// and one without a row make 50.
int QueuedSatiation(const auto& queue)
{
    return std::accumulate(queue.begin(), queue.end(), 0, [](int sum, const auto& entry) {
        return sum + (entry.Master ? entry.Master->add_satiation() : 0);
    });
}

/// Passes what the island's feeding by drag tells the record on to its handler, while there is one.
class FeedingBioRecordLink final : public IFeedingBioRecord {
public:
    explicit FeedingBioRecordLink(BioRecordHandler& owner) : handler(&owner) {}

    void PlaySatiationBalloon(const std::string& pomletUid) override
    {
        if (const Ref<BioRecordHandler> owner = handler.Lock())
            owner->PlaySatiationBalloon(pomletUid);
    }
    Ref<BioRecordPomletData> UpdateByIslandFeed(IslandPomlet& pomlet, const ::care::FeedResultData& result) override
    {
        // Null tells the island that the handler is gone and nothing was written.
        const Ref<BioRecordHandler> owner = handler.Lock();
        return owner ? owner->UpdateByIslandFeed(pomlet, result) : nullptr;
    }
    void SetEffect(IslandPomlet& pomlet, const ::care::FeedResultData& result) override
    {
        if (const Ref<BioRecordHandler> owner = handler.Lock())
            owner->SetEffect(pomlet, result);
    }
    void OnPomletMissing(const ::care::FeedResultData& result) override
    {
        if (const Ref<BioRecordHandler> owner = handler.Lock())
            owner->OnIslandFeedPomletMissing(result);
    }

private:
    // Weak because the handler keeps this link in `feedingBioRecord`; a strong reference back
    // would be a cycle that keeps both alive.
    Weak<BioRecordHandler> handler;
};

} // namespace

Ref<IFeedingBioRecord> BioRecordHandler::FeedingBioRecord()
{
    // Made at the first request and then shared by later ones.
    if (!feedingBioRecord)
        feedingBioRecord = Make<FeedingBioRecordLink>(*this);
    return feedingBioRecord;
}

Ref<BioRecordPomletData> BioRecordHandler::UpdateByIslandFeed(IslandPomlet& pomlet, const ::care::FeedResultData& reply)
{
    // Stays without a new experience unless one of the two branches below reads one from the
    // reply.
    ExpValues values;
    // Only the record of the creature that ate takes its figures; the stocks follow whoever ate.
    Ref<BioRecordPomletData> written;
    if (selectedPomletData && selectedPomletData->Uid() == pomlet.PomletUid()) {
        UpdateFeedingPomletData(*selectedPomletData, reply, values);
        written = selectedPomletData;
    } else {
        // The player has chosen another creature meanwhile: the island still hears what this one's meal did.
        values = ReadExp(reply.has_exp_change_desc() ? &reply.exp_change_desc() : nullptr);
        // A throwaway object that carries level, level-up and lifetime experience only; its
        // satiation and smell are not filled from the reply.
        written = Make<BioRecordPomletData>();
        written->SetLevel(values.level);
        written->SetIsLevelUp(values.isLevelUp);
        written->SetExp(values.lifetime);
    }
    // The strain of 0 is not shown: without a change in the reply `values.present` is unset, and
    // `UpdateLayerByFeed` then skips `ShowExp`.
    UpdateLayerByFeed(pomlet, reply, values, reply.has_exp_change_desc() ? reply.exp_change_desc().strain_value() : 0);
    return written;
}

void BioRecordHandler::OnIslandFeedPomletMissing(const ::care::FeedResultData& reply)
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    // A creature of the player's own is not ejected; for it the message alone is shown.
    if (pomlet && !pomlet->Self())
        EjectRunawayPomlet(pomlet);
    ShowMissingMessage(reply.pomlet_missing_err_msg());
}

Ref<FoodListMenuLayer> BioRecordHandler::OwnFoodList() const
{
    // Null when neither list is open, which callers take as "nothing to update".
    if (const Ref<FoodListMenuLayer> own =
            LayerHandler().GetLayer<FoodListMenuLayer>(LayerType::Middle, SubLayerType::FoodListMenu))
        return own;
    // The tutorial's list is the same list with its lesson's marks: a feeding on the island refreshes it too.
    return LayerHandler().GetLayer<FoodListMenuLayer>(LayerType::Middle, SubLayerType::TutorialFoodListMenu);
}

Ref<OthersPomletFoodListMenuLayer> BioRecordHandler::OthersFoodList() const
{
    return LayerHandler().GetLayer<OthersPomletFoodListMenuLayer>(LayerType::Middle,
                                                                  SubLayerType::OthersPomletFoodListMenu);
}

Ref<FoodListMenuBase> BioRecordHandler::FeedingFoodList(const IslandPomlet& pomlet) const
{
    // The list that matches the creature's owner, or null if that one is closed. The explicit
    // conversion gives both branches a common type.
    return pomlet.Self() ? Ref<FoodListMenuBase>(OwnFoodList()) : OthersFoodList();
}

std::vector<Ref<FoodListMenuBase>> BioRecordHandler::OpenFoodLists() const
{
    // Holds open lists only, so callers loop without null checks, and do nothing when it is empty.
    std::vector<Ref<FoodListMenuBase>> lists;
    if (const Ref<FoodListMenuLayer> own = OwnFoodList())
        lists.push_back(own);
    if (const Ref<FoodListMenuBase> others = OthersFoodList())
        lists.push_back(others);
    return lists;
}

void BioRecordHandler::SetFoodStock(const std::string& itemId, int stock, bool isLabFood)
{
    // Either list, if open, gets the figure; only the other player's list is told whether it
    // counts free food.
    if (const Ref<FoodListMenuLayer> own = OwnFoodList())
        own->UpdateFeedItemStock(itemId, stock);
    if (const Ref<OthersPomletFoodListMenuLayer> others = OthersFoodList())
        others->UpdateFeedItemStock(itemId, stock, isLabFood);
}

bool BioRecordHandler::IsMysteryFeed(const std::string& itemId) const
{
    return static_cast<bool>(Master().MysteryFeed().GetOrDefault(itemId));
}

FoodList BioRecordHandler::GetFoodMenuDataList(FoodTabType tab) const
{
    // The tabs other than Normal and Special skip the loop below, so their list is just the "0"
    // cell.
    const ::item_type_enum::ItemType wanted = tab == FoodTabType::Normal    ? ::item_type_enum::FOOD
                                              : tab == FoodTabType::Special ? ::item_type_enum::SPECIAL_FOOD
                                                                            : ::item_type_enum::ItemType{};
    FoodList list;
    if (tab == FoodTabType::Normal || tab == FoodTabType::Special) {
        for (const Ref<const ::item::UserItem>& item : UserModel().Own().Items()) {
            // Foods without a master row, of another type or with no stock left get no cell.
            const auto row = Master().Item().GetOrDefault(item->id());
            if (!row || row->type() != wanted || item->stock() <= 0)
                continue;
            // The effect is a part of `item`, so the reference is built with the item's holder
            // rather than as an owner of its own.
            const Ref<const ::item::FeedEffectData> effect(&item->effect(), item.Holder());
            list.emplace_back(item->id(), ClientFoodData{row, effect, item->stock(), IsMysteryFeed(item->id())});
        }
    }
    // Sorted before the "0" cell joins: the projection reads `entry.second`, which that cell
    // lacks, and the cell has to stay last. Foods of equal order keep the sequence of the item
    // model.
    std::ranges::stable_sort(list, {}, [](const auto& entry) { return entry.second->itemMst->order(); });
    list.emplace_back("0", std::nullopt);
    return list;
}

// Both food lists get the same actions; just the way back to the record and the close button
// differ, so the caller passes those two. Closing a list sends the waiting foods with
// `OnCareFeed(true)`. The designated initializers must follow the order in which `Actions`
// declares its fields.
FoodListMenuBase::Actions BioRecordHandler::FoodListActions(Callback<> closeHeader, Callback<> onCloseButtonTapped)
{
    return {
        .onFeed = {this, [this](const std::string& itemId,
                                const Ref<const ::item::FeedEffectData>& effect) { OnFeed(itemId, effect); }},
        .itemDetailAction = {this, [this](const std::string& itemId) { OpenFoodDetail(itemId); }},
        .onClose = {this, [this] { OnCareFeed(true).Forget(); }},
        .closeHeader = std::move(closeHeader),
        .onTabChanged = {this, [this](FoodTabType changed) { RefreshFeedList(changed); }},
        .onFoodShopOpen = {this, [this](FoodTabType shopTab) { OpenFeedShop(shopTab); }},
        .onWashButtonTapped = {this, [this] { OnCareShower(); }},
        .onPottyButtonTapped = {this, [this] { OnCarePotty(); }},
        .onColorCheckerOpen = {this, [this] { OpenColorChecker().Forget(); }},
        .onSizeCheckerOpen = {this, [this] { OpenSizeChecker().Forget(); }},
        .onCloseButtonTapped = std::move(onCloseButtonTapped),
    };
}

void BioRecordHandler::OpenFoodDetail(const std::string& itemId)
{
    OpenFoodDetailAsync(itemId).Forget();
}

// Takes the id by value: the coroutine outlives the call that started it, and a reference to the
// caller's string could dangle after the first await.
Task<> BioRecordHandler::OpenFoodDetailAsync(std::string itemId)
{
    // The foods tapped so far go out first, so that the detail counts what is left.
    co_await OnCareFeed(true);
    // Another player's creature eats the lab's free food, counted apart and never bought; the player's own eats the
    // copies the player holds, as any other food.
    const auto row = Master().Item().GetOrDefault(itemId);
    // Read after the await, so the choice between free and owned food follows the creature
    // selected now.
    const Ref<IslandPomlet> fed = SelectedPomlet();
    if (fed && !fed->Self() && row && row->free_count() >= 1) {
        // `HavingCount` can be negative for a free food, which `std::max` turns into 0: -1 opens
        // the detail with 0, 3 with 3.
        Service().ItemDetail().OpenForFreeFeed(itemId, std::max(0, UserModel().FreeFeed().HavingCount(itemId)));
        co_return;
    }
    // More of a food can be bought from its detail only where the shop sells it, straight into that purchase.
    const Ref<FeedShopHandler> shop = FeedShop();
    const Callback<> purchase =
        co_await shop->ExistsFeed(itemId)
            ? Callback<>{this, [this, itemId] { FeedShop()->OpenPurchaseDialog(itemId).Forget(); }}
            : Callback<>{};
    // `RefreshFeedList` looks up this id among the owned items to renew the stock in the detail
    // while its layer lives.
    itemDetailItemId = itemId;
    itemDetailLayer = co_await Service().ItemDetail().OpenForFeed(itemId, purchase);
}

Ref<FeedShopHandler> BioRecordHandler::FeedShop()
{
    // One shop handler is made on first use and kept; its refresh callback is set here once, so
    // purchases reach the open lists through `RefreshFeedList`.
    if (!feedShopHandler) {
        feedShopHandler = Make<FeedShopHandler>(AppHandlers());
        feedShopHandler->SetFeedItemRefreshCallback({this, [this] { RefreshFeedList(); }});
    }
    return feedShopHandler;
}

FoodListHandlers BioRecordHandler::ListHandlers()
{
    // The scene is read at opening time; the own list gets it afresh with each `RefreshFeedList`.
    return {.layerHandler = &LayerHandler(),
            .islandFeedingController = setting.islandFeedingController,
            .isParkScene = SceneHandler().CurrentScene() == SceneType::Park};
}

void BioRecordHandler::OpenFoodMenu(FoodTabType tab)
{
    OpenFoodMenuAsync(tab).Forget();
}

Task<> BioRecordHandler::OpenFoodMenuAsync(FoodTabType tab)
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    // `OwnFoodList` also finds the tutorial's list, so that one being open keeps a second list
    // from opening too.
    if (!pomlet || !selectedPomletData || OwnFoodList())
        co_return;
    // Held over the awaits, so the menu is filled for the creature it was opened for even if the
    // selection changes while the layer loads.
    const Ref<BioRecordPomletData> data = selectedPomletData;
    if (const Ref<BioRecordLayer> record = bioRecordLayer.Lock()) {
        // The record is only faded, not closed; `fadeInRecord` below brings it back when the
        // list's close button is tapped.
        record->FadeOut();
        record->CloseDetail();
    }
    const Ref<FoodListMenuLayer> menu =
        co_await LayerHandler().AddLayerAsync<FoodListMenuLayer>(LayerType::Middle, SubLayerType::FoodListMenu);
    // Locks the record when it runs, not when it is made, because the layer may be gone by the
    // time the list closes.
    const auto fadeInRecord = [this] {
        if (const Ref<BioRecordLayer> record = bioRecordLayer.Lock())
            record->FadeIn();
    };
    co_await menu->SetUp(*data, GetFoodMenuDataList(tab),
                         FoodListActions({this, [this] { OpenMyPomletBioRecord(); }}, {this, fadeInRecord}), tab,
                         ListHandlers(), setting.skin);
}

void BioRecordHandler::OpenOthersPomletFoodMenu(FoodTabType tab)
{
    OpenOthersPomletFoodMenuAsync(tab).Forget();
}

Task<> BioRecordHandler::OpenOthersPomletFoodMenuAsync(FoodTabType tab)
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    // Opens at most one such list: a repeated tap while it is up ends here.
    if (!pomlet || !selectedPomletData || OthersFoodList())
        co_return;
    const Ref<BioRecordPomletData> data = selectedPomletData;
    if (const Ref<OthersPomletBioRecordLayer> record = othersPomletBioRecordLayer.Lock())
        record->FadeOut();
    // The lab's free food is counted by the server each day.
    if (UserModel().FreeFeed().Dirty())
        co_await UserModel().Operator().LoadFreeFeedItemAsync();
    // Read after the possible reload above, so the count is not the outdated one.
    const auto freeFeeds = UserModel().FreeFeed().Items();
    // The first free food is the lab's. With none on hand the list still gets a lab cell, under
    // the fallback id and with stock 0.
    const std::string laboId = freeFeeds.empty() ? std::string(RUNAWAY_POMLET_FOOD_ID) : freeFeeds.front()->item_id();
    const int laboStock = freeFeeds.empty() ? 0 : freeFeeds.front()->qty();
    const ClientFoodData laboFood{.itemMst = Master().Item().GetOrDefault(laboId),
                                  .effect = UserModel().FreeFeed().GetEffectData(laboId),
                                  .stock = laboStock};
    const Ref<OthersPomletFoodListMenuLayer> menu =
        co_await LayerHandler().AddLayerAsync<OthersPomletFoodListMenuLayer>(LayerType::Middle,
                                                                             SubLayerType::OthersPomletFoodListMenu);
    const auto fadeInRecord = [this] {
        if (const Ref<OthersPomletBioRecordLayer> record = othersPomletBioRecordLayer.Lock())
            record->FadeIn();
    };
    // The lab's food goes in as a separate entry; `tab` merely picks which owned foods follow it.
    co_await menu->SetUp(*data, {laboId, laboFood}, GetFoodMenuDataList(tab),
                         FoodListActions({this, [this] { OpenOthersPomletBioRecord(); }}, {this, fadeInRecord}), {},
                         ListHandlers(), setting.skin);
}

void BioRecordHandler::RefreshFeedList(FoodTabType tab)
{
    // An open detail is renewed along with the lists, since both show the stock of the same food.
    if (const Ref<ItemDetailLayer> detail = itemDetailLayer.Lock())
        for (const Ref<const ::item::UserItem>& item : UserModel().Own().Items())
            if (item->id() == itemDetailItemId) {
                detail->UpdateStock(item->stock());
                break;
            }
    // Built once for the given tab and handed to whichever list is open.
    const FoodList list = GetFoodMenuDataList(tab);
    if (const Ref<FoodListMenuLayer> own = OwnFoodList())
        own->UpdateFoodList(list, SceneHandler().CurrentScene() == SceneType::Park);
    if (const Ref<OthersPomletFoodListMenuLayer> others = OthersFoodList())
        others->UpdateFoodList(list);
}

void BioRecordHandler::RefreshFeedList()
{
    // Keeps the tab the player is on: it is asked of the list that fits the selected creature.
    // With that list closed the refresh falls back to Normal.
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    const Ref<FoodListMenuBase> list =
        pomlet && pomlet->Self() ? Ref<FoodListMenuBase>(OwnFoodList()) : OthersFoodList();
    RefreshFeedList(list ? list->SelectedTabType() : FoodTabType::Normal);
}

void BioRecordHandler::OpenFeedShop(FoodTabType tab)
{
    OpenFeedShopAsync(tab).Forget();
}

Task<> BioRecordHandler::OpenFeedShopAsync(FoodTabType tab)
{
    // The foods tapped so far go out before the shop changes the stocks.
    co_await OnCareFeed(true);
    // `FeedShop()` makes the handler if needed, so the shop can be opened before any food detail
    // was.
    co_await FeedShop()->OpenFeedShop(tab, setting.skin);
}

BioRecordHandler::CheckedPomlet BioRecordHandler::CheckedPomletOf(const IslandPomlet& pomlet) const
{
    // Looks for the creature among the account's own properties, then compares it with the
    // runaway. If it is neither, only `uid` is filled and the other fields keep their defaults.
    CheckedPomlet checked{.uid = pomlet.PomletUid()};
    if (const Ref<PomletProperty> property = UserModel().Account().GetPomletProperty(pomlet.PomletUid())) {
        checked.pomletId = property->PomletId();
        checked.colors = property->Colors();
        checked.size = property->SizeInfo().size();
        for (const auto& item : property->WearingItems())
            checked.wearingItems.push_back(item.id());
    } else if (const auto runaway = UserModel().Account().RunawayOtherPomletInfo();
               runaway && runaway->pomlet_uid() == pomlet.PomletUid()) {
        checked.pomletId = runaway->pomlet_id();
        checked.colors = ToColorArray(runaway->color());
        checked.size = runaway->size().size();
        for (const auto& item : runaway->wearing_items())
            checked.wearingItems.push_back(item.id());
    }
    return checked;
}

Task<> BioRecordHandler::OpenColorChecker()
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    if (!pomlet)
        co_return;
    // Copied before the awaits, so the checker stays with the creature selected at the tap, even
    // if the player picks another or a feed reply ejects it meanwhile.
    CheckedPomlet checked = CheckedPomletOf(*pomlet);
    // The foods tapped so far go out before the record gives way.
    co_await OnCareFeed(true);
    const Ref<PomletColorLayer> layer =
        co_await LayerHandler().AddLayerAsync<PomletColorLayer>(LayerType::Front, SubLayerType::PomletColorLayer);
    co_await layer->Setup(std::move(checked.pomletId), std::move(checked.colors), std::move(checked.wearingItems),
                          {this, [this] { OpenHelp(ExternalUrlPage::HelpColorlingα).Forget(); }},
                          {this, [this](ToastType type, std::string text, bool header) {
                               LayerHandler().AddToast(type, std::move(text),
                                                       header ? WithHeader::Yes : WithHeader::No);
                           }});
    PairWorkHandler::SentActivityColoringOpened(Network());
}

Task<> BioRecordHandler::OpenSizeChecker()
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    if (!pomlet)
        co_return;
    // As for the colours, the creature is fixed before the waiting foods are sent.
    CheckedPomlet checked = CheckedPomletOf(*pomlet);
    co_await OnCareFeed(true);
    // The island's other creatures to compare with, and last a runaway staying here when it is not the one shown.
    std::vector<Ref<PomletProperty>> others;
    // The creature being checked is left out, so it is not compared with itself.
    for (const Ref<PomletProperty>& property : UserModel().Account().IslandPomletPropertyList())
        if (property && property->PomletUid() != checked.uid)
            others.push_back(property);
    if (const auto runaway = UserModel().Account().RunawayOtherPomletInfo();
        runaway && runaway->pomlet_uid() != checked.uid)
        others.push_back(Make<PomletProperty>(*runaway));
    const Ref<PomletSizeLayer> layer =
        co_await LayerHandler().AddLayerAsync<PomletSizeLayer>(LayerType::Middle, SubLayerType::PomletSizeLayer);
    // Reads `uid`, which is not among the fields moved out in the next call.
    layer->SetupChangePanel(others, checked.uid);
    co_await layer->Setup(std::move(checked.pomletId), std::move(checked.colors), checked.size,
                          std::move(checked.wearingItems),
                          {this, [this] { OpenHelp(ExternalUrlPage::HelpPomletSize).Forget(); }},
                          {this, [this](std::string text) { LayerHandler().AddToast(std::move(text)); }});
}

// Gives the count a food cell should show: the stock known to the model less the foods still
// waiting in the queue. With 5 owned and 2 of them queued it returns 3. For another player's
// creature a food with `free_count` of 1 or more is counted from the free food instead, with a
// negative count taken as 0, and `isLabFood` is set.
int BioRecordHandler::ShownStock(const IslandPomlet& pomlet, const std::string& itemId, bool& isLabFood) const
{
    // Written on each call, so the caller never reads a value left from another food.
    isLabFood = false;
    int stock = UserModel().Own().HavingCount(itemId);
    if (!pomlet.Self()) {
        const auto row = Master().Item().GetOrDefault(itemId);
        if (row && row->free_count() >= 1) {
            isLabFood = true;
            stock = std::max(0, UserModel().FreeFeed().HavingCount(itemId));
        }
    }
    // Queued foods are not yet reported to the server, so the model still counts them; a batch
    // already taken out by `OnCareFeed` is no longer subtracted here.
    const auto queued = std::ranges::count_if(
        feedTimeDataList, [&](const FeedTimeData& entry) { return entry.Master && entry.Master->id() == itemId; });
    return stock - static_cast<int>(queued);
}

// Handles one tap on a food cell. An accepted tap goes through four steps in this order: it is
// queued, the feed buttons are checked, the cell's stock is lowered and, if none is playing, the
// feed action is started. Nothing is sent from here; that is left to `OnCareFeed` at the end of
// the action.
void BioRecordHandler::OnFeed(const std::string& itemId, Ref<const ::item::FeedEffectData> effect)
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    if (itemId.empty()) {
        // The cell that adds food.
        if (pomlet)
            if (const Ref<FoodListMenuBase> list = FeedingFoodList(*pomlet))
                OpenFeedShop(list->SelectedTabType());
        return;
    }
    if (!pomlet || !selectedPomletData)
        return;
    // A busy creature refuses the tap, except while a feed action is under way: then further taps
    // join the batch.
    const bool operable = !pomlet->Agent() || pomlet->Agent()->Operable();
    if (!operable && !playingFeedAction)
        return;
    // Full means 100 or more, the same `> 99` test as elsewhere here. It looks at the recorded
    // satiation alone; what the queue will add is weighed further down.
    if (selectedPomletData->Satiation() > 99) {
        for (const Ref<FoodListMenuBase>& list : OpenFoodLists())
            list->PlaySatiationBalloon();
        return;
    }
    // A tap for another creature than the one whose batch waits starts its own batch once that one is sent.
    if (!feedTimeDataList.empty() && feedingPomlet.Lock() != pomlet)
        return;
    // Creature and data are remembered with the queue, so the reply is written to the one that ate
    // even after the player switches.
    feedingPomlet = pomlet;
    feedingPomletData = selectedPomletData;
    // The tap's time lets `OnCareFeed` tell a food tapped just before the action ended.
    feedTimeDataList.push_back(FeedTimeData{TimeUtility::CurrentUtc(), Master().Item().GetOrDefault(itemId), effect});
    // Stops further taps once the queue fills the creature: at 70, foods of 20 and 10 make 100 and
    // the buttons go off, while the 20 alone makes 90 and leaves them on. `OnCareFeed` switches
    // them on again after the call.
    if (QueuedSatiation(feedTimeDataList) + feedingPomletData->Satiation() > 99)
        UpdateFeedButtonStatus(false);

    if (const Ref<FoodListMenuBase> list = FeedingFoodList(*pomlet)) {
        list->PlayFeedAnimation(itemId);
        bool isLabFood = false;
        // Runs after the tap was queued, so this food is already subtracted: 5 in stock show as 4.
        const int stock = ShownStock(*pomlet, itemId, isLabFood);
        SetFoodStock(itemId, stock, isLabFood);
    }
    // The first tap alone starts the action; later ones only lengthen the queue. The flag is set
    // before the call because the end callback clears it, and setting it afterwards would undo
    // that if the callback came at once.
    if (!playingFeedAction) {
        playingFeedAction = true;
        setting.playFeedAction(pomlet, effect, {this, [this](bool forceQuit) { return OnCareFeed(forceQuit); }}, false);
    }
}

// Sends the queue as one call and applies the answer. It runs when the feed action ends, and with
// `forceQuit` set when a screen needs the foods sent first. Forced, it holds nothing back;
// otherwise a very recent last tap may wait for a batch of its own. Foods past the one that fills
// the creature are never sent.
Task<> BioRecordHandler::OnCareFeed(bool forceQuit)
{
    // Cleared before any wait, so a tap during the call can start a new action and a new queue.
    playingFeedAction = false;
    // One feed call at a time. A second call for the creature while the first is out would be taken for its repeat
    // and dropped, and only the first's answer tells how much of the next batch still fits.
    while (feedCallOut)
        co_await NextFrame(Lifetime());
    // The batch and its creature are taken now: taps during the call make the next batch, and the player may switch
    // creatures before the reply.
    const Ref<IslandPomlet> pomlet = feedingPomlet.Lock();
    const Ref<BioRecordPomletData> data = feedingPomletData;
    // With nothing queued it ends here, which is why screens can call it without looking at the
    // queue.
    if (feedTimeDataList.empty() || !pomlet || !data)
        co_return;

    // The last food is held back only if the call is not forced, the tap is younger than the
    // limit, and the queue has two or more foods that do not fill the creature. At 50 with two
    // foods of 10, a fresh second tap is held and the first goes out. A single food is never held,
    // so the hold cannot empty the batch.
    std::optional<FeedTimeData> heldBack;
    const std::int64_t now = TimeUtility::CurrentUtc().UnixMilliseconds();
    if (!forceQuit && feedTimeDataList.size() >= 2 && QueuedSatiation(feedTimeDataList) + data->Satiation() <= 99 &&
        now - feedTimeDataList.back().Time.UnixMilliseconds() < FeedHoldBackMilliseconds) {
        heldBack = feedTimeDataList.back();
        feedTimeDataList.pop_back();
    }
    // Nothing goes out after the food that fills the creature.
    std::vector<FeedTimeData> cutOff;
    // Counts up from the recorded satiation: at 70 with three foods of 20 the totals are 90 and
    // 110, so the second food is the last to go and the third lands in `cutOff`.
    int total = data->Satiation();
    for (std::size_t index = 0; index < feedTimeDataList.size(); ++index) {
        total += feedTimeDataList[index].Master ? feedTimeDataList[index].Master->add_satiation() : 0;
        if (total > 99) {
            // Copied before `resize` destroys the entries.
            cutOff.assign(feedTimeDataList.begin() + static_cast<std::ptrdiff_t>(index) + 1, feedTimeDataList.end());
            feedTimeDataList.resize(index + 1);
            break;
        }
    }
    // Leaves the queue empty but in use: taps during the call gather there as the next batch.
    const std::vector<FeedTimeData> batch = std::exchange(feedTimeDataList, {});
    std::vector<std::string> ids;
    // Foods without a master row have no id to send. If that leaves none, `CallFeed` returns null
    // and the batch is treated as failed.
    for (const FeedTimeData& entry : batch)
        if (entry.Master)
            ids.push_back(entry.Master->id());
    // The cells of foods that never go out show what the player still has.
    ResetStocks(cutOff);

    // The colours are copied before the call, because the account's property may change while it
    // is out. Without a property the copy stays empty, and no colour change is reported.
    const auto property = CurrentProperty(pomlet->PomletUid());
    const std::vector<Color> colorsBefore = property ? property->Colors() : std::vector<Color>{};
    Ref<const ::care::FeedResultData> reply;
    {
        feedCallOut = true;
        // Clears the flag on each way out of this block, an exception included; left set, it would
        // keep later calls waiting in the loop above. The block ends before the reply is handled,
        // so the flag covers the call alone.
        const ScopeGuard callEnded([this] { feedCallOut = false; });
        reply = co_await CallFeed(pomlet, std::move(ids));
    }
    // A failed call passes an empty result, whose satiation is 0: the feeding effects are taken
    // off and no voice is played.
    SetEffect(*pomlet, reply ? *reply : ::care::FeedResultData{});
    // Done with or without a reply, since a failed call must not leave the buttons off.
    UpdateFeedButtonStatus(true);
    if (!reply) {
        // The batch has left the queue, so its cells return to the full count. This must come
        // before `feedingPomlet` is cleared, because `ResetStocks` needs it to tell free food from
        // owned.
        ResetStocks(batch);
        // The queue stays for its creature only while new taps wait in it.
        if (feedTimeDataList.empty()) {
            feedingPomlet = nullptr;
            feedingPomletData = nullptr;
        }
        co_return;
    }
    // Taps that arrived during the call are dropped as well: the creature they were meant for is
    // gone.
    if (reply->pomlet_missing()) {
        feedTimeDataList.clear();
        feedingPomlet = nullptr;
        feedingPomletData = nullptr;
        EjectRunawayPomlet(pomlet);
        ShowMissingMessage(reply->pomlet_missing_err_msg());
        co_return;
    }

    ExpValues values;
    // Written to the data taken before the call, not to `selectedPomletData`, which may be another
    // creature's by now.
    UpdateFeedingPomletData(*data, *reply, values);
    UpdateLayerByFeed(*pomlet, *reply, values,
                      reply->has_exp_change_desc() ? reply->exp_change_desc().strain_value() : data->Strain());
    const std::vector<Color> colorsAfter = ToColorArray(reply->color());
    const bool colorChanged = !colorsBefore.empty() && colorsAfter != colorsBefore;
    // Comes after data and screens are up to date. An unknown earlier colour counts as unchanged.
    setting.onCareFeed(pomlet, values.isLevelUp, values.level, values.exp, reply->mystery_feed_item_id(), colorChanged);
    // Taps from during the call still need the creature and its data, so the two are released only
    // with an empty queue.
    if (feedTimeDataList.empty()) {
        feedingPomlet = nullptr;
        feedingPomletData = nullptr;
    }
    // Going through `OnFeed` again checks the held food against the satiation of the reply: a
    // creature that is full by now gets the balloon instead. It also queues the food under a new
    // time and starts the next action if none is playing.
    if (heldBack) {
        co_await NextFrame(Lifetime());
        // The held food goes to the creature it was tapped for, and only while its record is still shown.
        if (SelectedPomlet() == pomlet && heldBack->Master)
            OnFeed(heldBack->Master->id(), heldBack->Effect);
        else
            ResetStocks({*heldBack});
    }
}

// Returns null for a missing care handler or an empty id list, just as for a call without an
// answer, so `OnCareFeed` has one failure path. The parameters are taken by value to live through
// the await.
Task<Ref<const ::care::FeedResultData>> BioRecordHandler::CallFeed(Ref<IslandPomlet> pomlet,
                                                                   std::vector<std::string> ids)
{
    const Ref<CareHandler> care = setting.careHandler.Lock();
    if (!care || ids.empty())
        co_return nullptr;
    co_return co_await care->CareFeed(pomlet->PomletUid(), std::move(ids), TargetOf(*pomlet));
}

// Puts the true count back into the cells of foods that were not eaten. Call it once they have
// left the queue, or `ShownStock` would subtract them again. With no feeding creature the owned
// count is used and the food is not treated as free.
void BioRecordHandler::ResetStocks(const std::vector<FeedTimeData>& foods)
{
    const Ref<IslandPomlet> pomlet = feedingPomlet.Lock();
    for (const FeedTimeData& food : foods) {
        if (!food.Master)
            continue;
        bool isLabFood = false;
        const int stock = pomlet ? ShownStock(*pomlet, food.Master->id(), isLabFood)
                                 : UserModel().Own().HavingCount(food.Master->id());
        SetFoodStock(food.Master->id(), stock, isLabFood);
    }
}

// `values` is an output: the caller passes it on to the screens after the data is written.
void BioRecordHandler::UpdateFeedingPomletData(BioRecordPomletData& data, const ::care::FeedResultData& reply,
                                               ExpValues& values) const
{
    data.SetSatiation(reply.feed_info().satiation());
    data.SetSmell(reply.smell_info().smell());
    // Reset first, so a level-up from an earlier meal does not linger when this reply brings no
    // experience; `ApplyExp` sets it again if there is one.
    data.SetIsLevelUp(false);
    values = ReadExp(reply.has_exp_change_desc() ? &reply.exp_change_desc() : nullptr);
    // Without a new experience the record keeps what it showed; only the island hears "none".
    if (values.present)
        ApplyExp(data, values);
}

// Splits the reply by whom it concerns: gauges and balloon need the eating creature to be shown,
// stocks do not. `strain` is used only along with a new experience. For the stocks, a free food
// count of 0 still marks a free food, hence the test for `>= 0`; a negative count marks any other.
void BioRecordHandler::UpdateLayerByFeed(const IslandPomlet& pomlet, const ::care::FeedResultData& reply,
                                         const ExpValues& values, int strain)
{
    const bool selected = IsShown(pomlet);
    const int satiation = reply.feed_info().satiation();
    const int smell = reply.smell_info().smell();
    if (selected) {
        ShowSmell(smell);
        ShowSatiation(satiation);
        if (values.present)
            ShowExp(values, strain);
    }
    if (selected && satiation > 99)
        for (const Ref<FoodListMenuBase>& list : OpenFoodLists())
            list->PlaySatiationBalloon();
    // The stocks follow whichever creature ate.
    for (const ::common::ItemWithQty& left : reply.feed_item_list())
        SetFoodStock(left.item_id(), left.qty(), UserModel().FreeFeed().HavingCount(left.item_id()) >= 0);
}

// Takes off all three feeding decorations without asking which was on, then plays the voice if the
// meal brought satiation to 100 or more.
void BioRecordHandler::SetEffect(IslandPomlet& pomlet, const ::care::FeedResultData& reply)
{
    for (const PomletDecorationType type :
         {PomletDecorationType::Feed, PomletDecorationType::NewYearFeed, PomletDecorationType::MysteryFeed})
        pomlet.SetDecorationEffect(false, type);
    if (reply.feed_info().satiation() > 99)
        pomlet.PlayVoice(FullVoice);
}

void BioRecordHandler::UpdateFeedButtonStatus(bool enable)
{
    // Reaches whichever lists are open; one opened later is not told of an earlier change.
    for (const Ref<FoodListMenuBase>& list : OpenFoodLists())
        list->SetFeedButtonInteractable(enable);
}

void BioRecordHandler::PlaySatiationBalloon(const std::string& pomletUid)
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    // A balloon meant for a creature that is no longer selected is dropped, as the open list
    // belongs to another one.
    if (!pomlet || pomlet->PomletUid() != pomletUid)
        return;
    if (const Ref<FoodListMenuLayer> own = OwnFoodList())
        own->PlaySatiationBalloon();
    else if (const Ref<FoodListMenuBase> others = OthersFoodList())
        others->PlaySatiationBalloon();
}

// What the screens show of a care reply

BioRecordHandler::ExpValues BioRecordHandler::ReadExp(const ::pomlet::PomletExpChangeDesc* change) const
{
    // Returned untouched when there is no change or it lacks a new experience; callers test
    // `present` before they use the figures.
    ExpValues values;
    if (!change || !change->has_new_exp())
        return values;
    const int level = change->new_exp().level();
    values.present = true;
    values.level = level;
    // Compares the two levels of the reply: 4 to 5 is a level-up, 5 to 5 is not, whatever the
    // record showed before.
    values.isLevelUp = change->old_exp().level() < level;
    values.lifetime = change->new_exp().lifetime_total();
    // Keeps the low 32 bits for the callbacks, while record and gauges use `lifetime` itself. A
    // total of 4294967301, which is 2^32 + 5, would become 5.
    values.exp = static_cast<int>(static_cast<std::uint32_t>(values.lifetime));
    values.rate = BioRecordPomletData::CareGainRate(Master().PomletLevel(), level, values.lifetime);
    return values;
}

// Call it only with `present` set; otherwise the defaults would overwrite the level and experience
// the record holds.
void BioRecordHandler::ApplyExp(BioRecordPomletData& data, const ExpValues& values) const
{
    data.SetLevel(values.level);
    data.SetIsLevelUp(values.isLevelUp);
    data.SetExpGainRate(values.rate);
    data.SetExp(values.lifetime);
}

// Does not check whose figures these are, so the caller must first make sure with `IsShown` that
// they belong to the creature on screen. The same holds for `ShowSmell` and `ShowSatiation`.
void BioRecordHandler::ShowExp(const ExpValues& values, int strain)
{
    const Ref<IslandPomlet> pomlet = SelectedPomlet();
    // The own record must be open as well as alive, since its layer may still exist while it is
    // not.
    if (const Ref<BioRecordLayer> layer = bioRecordLayer.Lock(); layer && IsBioRecordOpen()) {
        layer->UpdateExpGauge(values.rate, values.lifetime, values.level);
        // The strain icon is left alone for another player's creature; that record has its
        // experience gauge updated without it.
        if (pomlet && pomlet->Self())
            layer->UpdateStrainIcon(strain);
    }
    if (const Ref<OthersPomletBioRecordLayer> others = othersPomletBioRecordLayer.Lock())
        others->UpdateExpGauge(values.rate, values.lifetime, values.level);
}

void BioRecordHandler::ShowSmell(int smell)
{
    if (const Ref<BioRecordLayer> layer = bioRecordLayer.Lock(); layer && IsBioRecordOpen())
        layer->UpdateSmellGauge(smell);
    if (const Ref<OthersPomletBioRecordLayer> others = othersPomletBioRecordLayer.Lock())
        others->UpdateSmellGauge(smell);
    // The food lists carry gauges of their own and lie over the faded record, so they are updated
    // too.
    for (const Ref<FoodListMenuBase>& list : OpenFoodLists())
        list->UpdateSmellGauge(smell);
}

void BioRecordHandler::ShowSatiation(int satiation)
{
    if (const Ref<BioRecordLayer> layer = bioRecordLayer.Lock(); layer && IsBioRecordOpen())
        layer->UpdateSatiationGauge(satiation);
    if (const Ref<OthersPomletBioRecordLayer> others = othersPomletBioRecordLayer.Lock())
        others->UpdateSatiationGauge(satiation);
    for (const Ref<FoodListMenuBase>& list : OpenFoodLists())
        list->UpdateSatiationGauge(satiation);
}

void BioRecordHandler::ShowMissingMessage(const std::string& message)
{
    // A reply without a text opens no popup, so the creature's leaving then passes without a
    // message.
    if (!message.empty())
        ShowMissingMessageAsync(message).Forget();
}

// Holds its own copy of the message, because the reply it came from may be released while the
// popup loads.
Task<> BioRecordHandler::ShowMissingMessageAsync(std::string message)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(message, {}, true);
}

Task<> BioRecordHandler::OpenHelp(ExternalUrlPage page)
{
    const Ref<WebViewPopup> popup =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    co_await popup->Setup(page, true, "", {});
}

} // namespace Verant::Pomlet
