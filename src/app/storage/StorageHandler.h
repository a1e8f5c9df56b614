#pragma once

#include "app/core/AbstractHandler.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "app/storage/StorageDefine.h"
#include "engine/reactive/ReactiveProperty.h"

#include <string>
#include <vector>

namespace master {
class ClientPomletMaster;
class MstPomletLevel;
} // namespace master

namespace pomlet {
class GetReceivablePomletKindListResultData;
class GetReceivablePomletListResultData;
class OpenSlotResultData;
class PomletInfo;
class PomletListData;
class PomletListSummaryInfo;
class PomletStorageSlotInfo;
class ReceivablePomletInfo;
} // namespace pomlet

namespace profile {
class ProfilePomletInfo;
} // namespace profile

namespace island {
class VisitorHomeReply;
}

namespace Verant::Pomlet {

class PomletProfileEditor;

class GlobalTelopBar;
class ISoundHandler;
class IndividualPopupLayer;
class StorageLayer;
class StoragePomletLayer;

/// The storage of the player's creatures: the cages, page by page in the server's order, and the island's three
/// places above them. The player swaps creatures between the two and saves the party, sorts and filters the cages,
/// buys further cages, takes in creatures that wait to be received and looks at one creature's details. The screens
/// only report taps; this handler decides, calls the server and keeps the island's party until it is saved.
class StorageHandler final : public AbstractHandler {
public:
    using Mode = StorageDefine::Mode;
    using Row = StorageDefine::StorageListLayoutData;
    using Rows = StorageDefine::StorageRows;
    using PomletInfoRef = Ref<::pomlet::PomletInfo>;

    /// How the handler reaches what lies outside storage.
    struct Links {
        ThumbnailCreator::AvatarUpload uploadHomThumbnail;
        ThumbnailCreator::PomletUpload uploadPomletThumbnail;
        ThumbnailCreator::RemoveCache removeThumbnailCache;
        /// Opens the GP shop over storage; every owner gives one.
        Callback<> openGpShop;
        /// Set when the handler serves a visited island, to which it returns.
        Ref<const ::island::VisitorHomeReply> visitParam;
    };

    StorageHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler, Links links);

    /// Opens storage at its first page, with the stored order and no filter.
    void Open();
    /// Opens storage and then the details of that creature, once a page that holds it is shown.
    void OpenWithPomletDetail(std::string pomletUid);
    /// Closes every screen of storage.
    Task<> Unload();
    /// Whether the island should open storage again as it opens, after a visit to the creature's dress-up.
    bool GetOpenStorageNeeded() const;
    /// Whether the island's party differs from the one last saved.
    bool IsDirty() const;
    /// Whether the avatar's first outfit wears an item that follows the main creature's colours.
    bool GetHomCoordIsSync() const;

    const ReactiveProperty<bool>& IsStorageLayer() const { return isStorageLayer; }
    Mode CurrentMode() const { return mode; }
    const std::vector<PomletInfoRef>& IslandPomlets() const { return islandPomlets; }
    const Rows& CurrentRows() const { return currentListDatas; }
    const StorageDefine::Define::StorageFilterSetting& FilterSetting() const { return storageFilterSetting; }

    // The screen's events; public so that a screen test can drive them as the screen does.
    void OnSelectAction(Ref<Row> row, StorageDefine::StorageListButtonType button);
    void IslandPomletAction(int index, StorageDefine::IslandPomletButtonType button);
    void OnCancel() { ResetChoice(); }
    Task<> OnApply(bool isClose);
    void OnClose();
    void OnMore();
    void OnSelectSortSetting(StorageDefine::Define::StorageFilterSetting setting);

    // Receiving and cages.
    Task<> OpenReceivableList();
    Task<> OpenIndividualList(std::string pomletId);
    Task<> OpenIndividualPopup(::pomlet::ReceivablePomletInfo individual);
    Task<> ReceivePomlet(::pomlet::ReceivablePomletInfo individual);
    Task<> Received();
    Task<> UnlockCell();
    Task<> UnlockCell(::pomlet::ReceivablePomletInfo individual);

    // A stored creature's details and profile.
    Task<> OpenDetail(PomletInfoRef pomletInfo);
    /// Saves a creature's name and comment, after the checks on the client, and shows them everywhere storage does.
    /// True once the server took them.
    Task<bool> SavePomletProfile(std::string uid, std::string name, std::string comment);

    /// The species' row, or null.
    Ref<const ::master::ClientPomletMaster> PomletMaster(const std::string& pomletId) const;
    ::pomlet_enum::PomletCategory GetPomletCategory(const std::string& pomletId) const;

private:
    Task<> UpdateList(int offset, StorageDefine::Define::StorageFilterSetting filter, int limit);
    Task<Ref<const ::pomlet::PomletListSummaryInfo>> GetPomletListSummaryInfo();
    Task<Ref<const ::pomlet::PomletListData>> GetStorage(int offset, int limit,
                                                         StorageDefine::Define::StorageFilterSetting filter);
    Task<> OpenStorageLayer();
    Ref<Row> CreateStorageLayoutData(const ::pomlet::PomletStorageSlotInfo& slot) const;
    void UpdateListSlotStatus();
    void UpdateCount();
    void ShowIslandRow();
    bool FillIslandPomlet();
    bool IsFilterOn() const { return storageFilterSetting.IsFilterOn(); }
    void CloseStorageLayer();
    void BackToPotScene();
    Task<> AskBeforeClosing();
    Task<> OpenHelp(int page);
    Task<> OpenDetailFolded(PomletInfoRef pomletInfo);

    // Party editing.
    void ResetChoice();
    void SetGray(bool value, const Ref<Row>& row);
    void SwapStoragePomlet(int index, const Ref<Row>& row);
    void SwapIslandPomlet(int from, int to);
    void ReturnToStorage(int index);
    void IslandChanged();
    Task<> RenewThumbnails();
    Task<> ShowNotice(std::string text);

    // Sorting.
    /// Whether a new order is kept on the device for the next opening.
    enum class SortMemory { Kept, NotKept };
    Task<> OpenSortLayer();
    /// The one writer of the list's order and filter: shows them on the screen and loads the first page in them.
    void ChangeOrder(StorageDefine::Define::StorageFilterSetting setting, SortMemory memory,
                     int limit = StorageDefine::Define::NUMBER_OF_TIME);

    // Receiving and cages.
    Task<Ref<const ::pomlet::GetReceivablePomletKindListResultData>> GetReceivablePomlet();
    Task<Ref<const ::pomlet::GetReceivablePomletListResultData>> GetReceivableIndividual(std::string pomletId);
    Task<> OpenReceivableHelp();
    bool IsFull() const;
    Task<> OfferCage(std::string text, std::optional<::pomlet::ReceivablePomletInfo> waiting);
    Task<> BuyCage(std::optional<::pomlet::ReceivablePomletInfo> waiting);
    Task<Ref<const ::pomlet::OpenSlotResultData>> OpenSlot();
    Task<> CloseReceiveScreens(bool withWelcome);
    void ReloadFirstPage(int limit = StorageDefine::Define::NUMBER_OF_TIME);
    void OpenGpShop();

    // Details.
    Ref<const ::master::MstPomletLevel> GetPomletLevelData(int level) const;
    void SetupDetail(const PomletInfoRef& pomletInfo);
    void OpenPomletEdit(const PomletInfoRef& pomletInfo);
    void OpenPomletFashionEdit(const PomletInfoRef& pomletInfo);
    Task<Ref<const ::profile::ProfilePomletInfo>> UpdateProfileEditAsync(std::string uid, std::string name,
                                                                         std::string comment);

    ISoundHandler& soundHandler;
    /// The creature editor opened last.
    Ref<PomletProfileEditor> pomletEditor;
    Links links;
    int viewCount = 0;
    Weak<StorageLayer> storageLayer;
    Weak<StoragePomletLayer> storagePomletLayer;
    Weak<IndividualPopupLayer> individualPopupLayer;
    Weak<GlobalTelopBar> telopBar;
    StorageDefine::Define::StorageFilterSetting storageFilterSetting;
    Rows currentListDatas;
    std::vector<PomletInfoRef> beforePomlets;
    std::vector<PomletInfoRef> islandPomlets;
    Ref<const ::pomlet::PomletListSummaryInfo> pomletListSummaryInfo;
    Mode mode = Mode::View;
    int selectedIslandPomletIndex = -1;
    Ref<Row> selectedStorageData;
    int nextOffset = 0;
    bool isChanged = false;
    bool isOpening = false;
    ReactiveProperty<bool> isStorageLayer{false};
    ScopedSubscription detailWatch;
};

} // namespace Verant::Pomlet
