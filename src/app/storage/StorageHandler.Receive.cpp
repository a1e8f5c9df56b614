/*
 * Handles the parts of storage beyond browsing: order and filter, receiving a waiting creature,
 * and buying a cage. Receiving goes from the species list to one species' individuals, to a popup
 * for one of them, to the server call and a welcome screen, and ends with a reload of the cages.
 * If the cages are full, the path turns to the cage offer, which carries the chosen individual
 * along and comes back to the popup after the purchase. Both flows share pomletListSummaryInfo,
 * whose counts decide whether there is room.
 */
#include "app/storage/StorageHandler.h"
#include "app/core/ExternalUrl.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/storage/IndividualListLayer.h"
#include "app/storage/IndividualPopupLayer.h"
#include "app/storage/ReceivableListLayer.h"
#include "app/storage/StorageFilterLayer.h"
#include "app/storage/StorageLayer.h"
#include "app/storage/StoragePopupLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/core/Shared.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/storage.client.h"

#include <set>

namespace Verant::Pomlet {

using namespace StorageDefine;
using Define::StorageFilterSetting;

// Sorting and filtering

Task<> StorageHandler::OpenSortLayer()
{
    // The set folds a species owned several times into one row and puts the rows in id order:
    // owned b, a, b gives a, b.
    std::set<std::string> ids;
    for (const Ref<PomletProperty>& pomlet : UserModel().Account().PomletPropertyList())
        ids.insert(pomlet->PomletId());
    std::vector<StorageFilterLayoutData> rows;
    const auto& wanted = storageFilterSetting.pomletIdList;
    for (const std::string& id : ids) {
        const auto species = PomletMaster(id);
        if (!species)
            continue;
        // An empty pomletIdList means no species filter, so every row starts selected; with a list
        // of just a, row a is selected and row b is not.
        rows.push_back({.pomletId = id,
                        .pomletName = species->name(),
                        .selected = wanted.empty() || std::ranges::find(wanted, id) != wanted.end()});
    }
    const auto layer =
        co_await LayerHandler().AddLayerAsync<StorageFilterLayer>(LayerType::Front, SubLayerType::StorageFilterLayer);
    layer->Setup(storageFilterSetting, std::move(rows),
                 {this, [this](StorageFilterSetting setting) { OnSelectSortSetting(std::move(setting)); }},
                 Master().Setting().EnablePomletLevel());
}

void StorageHandler::OnSelectSortSetting(StorageFilterSetting setting)
{
    ChangeOrder(std::move(setting), SortMemory::Kept);
}

// The argument is moved into the member first, because IsFilterOn and ReloadFirstPage read the
// member. Of the setting, the sort type alone goes to the device; the filter lasts until the next
// call replaces it.
void StorageHandler::ChangeOrder(StorageFilterSetting setting, SortMemory memory, int limit)
{
    storageFilterSetting = std::move(setting);
    if (memory == SortMemory::Kept) {
        LocalData().SetString(LocalSaveKey::StorageSortType, EnumName(storageFilterSetting.sortType));
        LocalData().Save();
    }
    if (storageLayer) {
        storageLayer->SetSortName(storageFilterSetting.sortType);
        storageLayer->UpdateFilterButton(IsFilterOn());
    }
    ReloadFirstPage(limit);
}

void StorageHandler::ReloadFirstPage(int limit)
{
    // UpdateList takes the setting by value, so a load under way keeps the order it was asked for
    // even if ChangeOrder runs again meanwhile.
    UpdateList(0, storageFilterSetting, limit).Forget();
}

// Receiving

Task<Ref<const ::pomlet::GetReceivablePomletKindListResultData>> StorageHandler::GetReceivablePomlet()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::pomlet::StorageClient(invoker).GetReceivablePomletKindList({}); });
    co_return result.Error ? nullptr : result.Result;
}

Task<Ref<const ::pomlet::GetReceivablePomletListResultData>>
StorageHandler::GetReceivableIndividual(std::string pomletId)
{
    ::pomlet::GetReceivablePomletListRequestParam request;
    request.set_pomlet_id(std::move(pomletId));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pomlet::StorageClient(invoker).GetReceivablePomletList(request); });
    co_return result.Error ? nullptr : result.Result;
}

Task<> StorageHandler::OpenReceivableHelp()
{
    co_await OpenHelp(static_cast<int>(ExternalUrlPage::HelpNewPomletList));
}

Task<> StorageHandler::OpenReceivableList()
{
    const auto kinds = co_await GetReceivablePomlet();
    if (!kinds)
        co_return;
    const auto group = [this](const auto& kinds, bool limited) {
        ReceivableListLayoutGroupData data;
        data.receivableLimitedType = limited ? ReceivableLimitedType::Limited : ReceivableLimitedType::Normal;
        data.title = limited ? Localize("限定配布中の種はこちらです") : Localize("現在配布中の通常種はこちらです");
        data.note = Localize("この中からお好きな種をお選びください");
        for (const ::pomlet::ReceivablePomletKindInfo& kind : kinds) {
            const auto species = PomletMaster(kind.pomlet_id());
            // A species that the master lacks has no name or picture to show.
            if (!species)
                continue;
            const auto& color = kind.color();
            // Colour channels are scaled from 0 to 255 down to 0 to 1, so 51 becomes 0.2.
            // limitedTime needs both the limited list and an activate_time above 0: a kind with 0
            // stays in the Limited group with limitedTime false.
            data.cellDatas.push_back({.pomletId = kind.pomlet_id(),
                                      .pomletName = species->name(),
                                      .scientificName = species->scientific_name(),
                                      .activateTime = kind.activate_time(),
                                      .color = Color{color.red() / 255.0f, color.green() / 255.0f,
                                                     color.blue() / 255.0f, color.alpha() / 255.0f},
                                      .limitedTime = limited && kind.activate_time() > 0,
                                      .limitedQuantit = false});
        }
        return data;
    };
    std::vector<ReceivableListLayoutGroupData> groups{group(kinds->limited_list(), true),
                                                      group(kinds->constant_list(), false)};
    const auto layer =
        co_await LayerHandler().AddLayerAsync<ReceivableListLayer>(LayerType::Front, SubLayerType::ReceivableListLayer);
    layer->Setup(std::move(groups), {this, [this](std::string id) { OpenIndividualList(std::move(id)).Forget(); }},
                 {this, [this] { OpenReceivableHelp().Forget(); }}, {this, [] {}});
}

Task<> StorageHandler::OpenIndividualList(std::string pomletId)
{
    const auto species = PomletMaster(pomletId);
    const auto individuals = co_await GetReceivableIndividual(pomletId);
    // Without the reply or the species' row there is nothing to set up, so the species list is
    // removed as well and the cages are reloaded, which brings the player back to storage.
    if (!individuals || !species) {
        co_await LayerHandler().RemoveLayerAsync(LayerType::Front, {SubLayerType::ReceivableListLayer});
        ReloadFirstPage();
        co_return;
    }
    const auto layer =
        co_await LayerHandler().AddLayerAsync<IndividualListLayer>(LayerType::Front, SubLayerType::IndividualListLayer);
    // The layer holds this callback; a strong reference to the layer inside it would form a cycle
    // and keep the layer alive.
    const Weak<IndividualListLayer> list = layer;
    layer->Setup(species, individuals,
                 {this,
                  [this, list](::pomlet::ReceivablePomletInfo individual) {
                      if (list)
                          list->Close();
                      OpenIndividualPopup(std::move(individual)).Forget();
                  }},
                 false);
}

// Equality already counts as full: 20 creatures in 20 cages are full, 19 are not. Missing counts
// give false, which means unknown and not free, so a caller must make sure of the counts first, as
// OpenIndividualPopup does.
bool StorageHandler::IsFull() const
{
    return pomletListSummaryInfo && pomletListSummaryInfo->pomlet_count() >= pomletListSummaryInfo->slot_count();
}

Task<> StorageHandler::OpenIndividualPopup(::pomlet::ReceivablePomletInfo individual)
{
    // A creature is received only into a cage that the counts show free; counts that failed to come are asked again.
    if (!pomletListSummaryInfo) {
        pomletListSummaryInfo = co_await GetPomletListSummaryInfo();
        if (!pomletListSummaryInfo)
            co_return;
        UpdateCount();
    }
    // The individual travels on into the cage offer, and BuyCage calls this method again with it,
    // so the check is repeated against the new counts.
    if (IsFull()) {
        co_await UnlockCell(std::move(individual));
        co_return;
    }
    const auto species = PomletMaster(individual.pomlet_id());
    const auto popup = co_await LayerHandler().AddLayerAsync<IndividualPopupLayer>(LayerType::Front,
                                                                                   SubLayerType::IndividualPopupLayer);
    individualPopupLayer = popup;
    // Copied before individual is moved into Setup, since the callback that reopens the list needs
    // the id afterwards.
    const std::string pomletId = individual.pomlet_id();
    popup->Setup(species, std::move(individual),
                 {this, [this](::pomlet::ReceivablePomletInfo chosen) { ReceivePomlet(std::move(chosen)).Forget(); }},
                 {this, [this, pomletId] { OpenIndividualList(pomletId).Forget(); }});
}

// Brings the model and the counts in line with the reply, then shows the welcome. Screens opened
// earlier are left alone until the welcome's callback runs Received, which clears them together.
Task<> StorageHandler::ReceivePomlet(::pomlet::ReceivablePomletInfo individual)
{
    ::pomlet::ReceivePomletRequestParam request;
    request.set_receive_id(individual.receive_id());
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pomlet::StorageClient(invoker).ReceivePomlet(request); });
    if (result.Error) {
        co_await CloseReceiveScreens(false);
        ReloadFirstPage();
        co_return;
    }
    // The creature is the player's now, whatever becomes of the screens.
    if (result.Result->has_pomlet_info())
        UserModel().Operator().UpsertPomletProperty(result.Result->pomlet_info());
    if (result.Result->has_summary_info())
        pomletListSummaryInfo = Share(result.Result->summary_info());
    const auto species = PomletMaster(individual.pomlet_id());
    const auto welcome = co_await LayerHandler().AddLayerAsync<ReceivePomletPopupLayer>(
        LayerType::Front, SubLayerType::ReceivePomletPopupLayer);
    welcome->Setup(species, {this, [this] { Received().Forget(); }}, false);
    soundHandler.PlaySystemSe(SeType::ItemGetSuperRare);
}

Task<> StorageHandler::CloseReceiveScreens(bool withWelcome)
{
    // The popup's own callback reopens the species' individuals. It is detached before the popup
    // is removed, or the list would come back while the screens are being cleared.
    if (individualPopupLayer)
        individualPopupLayer->RemoveOnClose();
    std::vector<SubLayerType> screens{SubLayerType::IndividualPopupLayer, SubLayerType::IndividualListLayer,
                                      SubLayerType::ReceivableListLayer};
    // Put in front of the others, so that the layers go in the reverse of the order in which they
    // are opened.
    if (withWelcome)
        screens.insert(screens.begin(), SubLayerType::ReceivePomletPopupLayer);
    for (const SubLayerType screen : screens)
        co_await LayerHandler().RemoveLayerAsync(LayerType::Front, {screen});
}

Task<> StorageHandler::Received()
{
    // The await holds the reload back until the screens are gone. The limit is then one more than
    // the number of cages, so 20 cages ask for 21 rows; without counts the default page size is
    // used.
    co_await CloseReceiveScreens(true);
    // The newcomer is shown first; the stored order is left as the player chose it.
    ChangeOrder({.sortType = SortType::GET_ASC}, SortMemory::NotKept,
                pomletListSummaryInfo ? pomletListSummaryInfo->slot_count() + 1 : Define::NUMBER_OF_TIME);
}

// Cages

Task<> StorageHandler::UnlockCell()
{
    co_await OfferCage(
        Localize("{0}GPを使用して\n保管ケージを1つ増やしますか？", Master().Setting().PomletStorage().openSlotPrice),
        std::nullopt);
}

Task<> StorageHandler::UnlockCell(::pomlet::ReceivablePomletInfo individual)
{
    co_await OfferCage(Localize("保管ケージがいっぱいです\n{0}GPを使用して\n保管ケージを1つ増やしますか？",
                                Master().Setting().PomletStorage().openSlotPrice),
                       std::move(individual));
}

// Shows the offer and leaves the purchase to its callback. With an individual waiting, onList
// stays empty, because the player already comes from that list.
Task<> StorageHandler::OfferCage(std::string text, std::optional<::pomlet::ReceivablePomletInfo> waiting)
{
    const std::string balance = std::to_string(UserModel().Wallet().TotalZevozuz().Value());
    const auto popup =
        co_await LayerHandler().AddLayerAsync<StoragePopupLayer>(LayerType::Front, SubLayerType::StoragePopupLayer);
    Callback<> onList;
    if (!waiting)
        onList = {this, [this] { OpenReceivableList().Forget(); }};
    // waiting is captured by value, since this method's frame is gone by the time the player
    // answers.
    popup->Setup(std::move(text), balance, UserModel().Notice(), {this, [this, waiting] { BuyCage(waiting).Forget(); }},
                 {this, [] {}}, std::move(onList), {this, [this] { OpenGpShop(); }});
}

void StorageHandler::OpenGpShop()
{
    if (links.openGpShop)
        links.openGpShop();
}

Task<Ref<const ::pomlet::OpenSlotResultData>> StorageHandler::OpenSlot()
{
    ::pomlet::OpenSlotRequestParam request;
    request.set_price(Master().Setting().PomletStorage().openSlotPrice);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pomlet::StorageClient(invoker).OpenSlot(request); });
    co_return result.Error ? nullptr : result.Result;
}

Task<> StorageHandler::BuyCage(std::optional<::pomlet::ReceivablePomletInfo> waiting)
{
    const int price = Master().Setting().PomletStorage().openSlotPrice;
    // A balance equal to the price is enough: with a price of 300, 300 passes and 299 gets the
    // notice.
    if (UserModel().Wallet().TotalZevozuz().Value() < price) {
        co_await ShowNotice(Localize("解放に必要なGPが足りません..."));
        co_return;
    }
    const auto reply = co_await OpenSlot();
    if (!reply)
        co_return;
    UserModel().Operator().UpdateWalletInternal(reply->coin_info());
    // The new counts must be in place before OpenIndividualPopup runs below: with 20 of 20 cages
    // still recorded, IsFull would send the player straight back to the cage offer.
    pomletListSummaryInfo = PartOf(reply, reply->summary_info());
    UpdateCount();
    // Asks for one row more than there are cages: 21 cages give a limit of 22. The load is not
    // awaited, so the popup below need not wait for it.
    ReloadFirstPage(reply->summary_info().slot_count() + 1);
    if (waiting)
        co_await OpenIndividualPopup(std::move(*waiting));
}

} // namespace Verant::Pomlet
