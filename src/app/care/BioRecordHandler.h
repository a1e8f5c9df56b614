#pragma once

#include "app/care/BioRecordHandlerBase.h"
#include "app/care/CareHandler.h"
#include "app/care/ClientFoodData.h"
#include "app/care/ClientShowerData.h"
#include "app/care/FoodListMenuLayer.h"
#include "app/care/FoodTabType.h"
#include "engine/core/DateTime.h"
#include "engine/reactive/ReactiveProperty.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace myisland {
class VisitingResearcherInfo;
}
namespace pomlet {
class PomletExpChangeDesc;
class ToiletInfo;
} // namespace pomlet

namespace Verant::Pomlet {

class FeedShopHandler;
enum class ExternalUrlPage;
class FoodListMenuBase;
class FoodListMenuLayer;
class GlobalHeader;
class IFeedingBioRecord;
class IslandFeedingController;
class ItemDetailLayer;
class OthersPomletBioRecordLayer;
class OthersPomletFoodListMenuLayer;
class PomletProperty;
struct PomletSkinSetting;

/// The bio record on the player's own island. A tap on a creature opens the record that fits it: the full record of
/// one of the player's own, the record of another player's runaway staying here, or the researcher's simple record
/// for the researcher's creatures. It runs the record's care: foods tapped during one eating go to the server in one
/// batch, and wash and potty call it at once; each reply refreshes the gauges of whatever screen is open.
class BioRecordHandler : public BioRecordHandlerBase {
public:
    /// The lab food of the runaway's list when the server lists no free food.
    static constexpr std::string_view RUNAWAY_POMLET_FOOD_ID = "8000-1-000-FO";
    /// A tap this soon after the previous one waits for the next batch.
    static constexpr std::int64_t FeedHoldBackMilliseconds = 1000;

    /// Plays the eating on the island; `onFinish` is called with false when it ends. The flag is true for the
    /// researcher's feeding.
    using PlayFeedAction = Callback<void(Ref<IslandPomlet>, Ref<const ::item::FeedEffectData>,
                                         Callback<Task<>(bool)> onFinish, bool isCareHom)>;
    using OnCareFeedAction = Callback<void(Ref<IslandPomlet>, bool isLevelUp, int level, int exp,
                                           std::string mysteryFeedId, bool colorChanged)>;
    using OnCareShowerAction = Callback<void(Ref<IslandPomlet>, bool isLevelUp, int level, int exp)>;
    using OnCarePottyAction =
        Callback<void(Ref<IslandPomlet>, const ::pomlet::ToiletInfo&, bool isLevelUp, int level, int exp)>;
    using JumpOut = Callback<void(std::string uid, Callback<> then)>;

    /// What the island gives the handler; any of it may be empty.
    struct Setting {
        Ref<const ::myisland::VisitingResearcherInfo> visitingResearcherInfo;
        Callback<Ref<GlobalHeader>()> getGlobalHeader;
        PlayFeedAction playFeedAction;
        OnCareFeedAction onCareFeed;
        OnCareShowerAction onCareShower;
        OnCarePottyAction onCarePotty;
        JumpOut jumpOutMyCreature;
        JumpOut jumpOutOtherCreature;
        Callback<> openStorage;
        /// Visits the island of that player's code.
        Callback<void(std::string mycode)> visitIsland;
        /// Renders and uploads the creature's picture; gives its address.
        Callback<Task<std::string>(Ref<PomletProperty>)> updatePomletThumbnail;
        /// The care service's three calls.
        Weak<CareHandler> careHandler;
        Weak<IslandFeedingController> islandFeedingController;
        const PomletSkinSetting* skin = nullptr;
    };

    BioRecordHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler, GetHitPomlet getHitPomlet,
                     CameraHooks cameraHooks, GetOwnerDataFunction getOwnerData, Setting setting);
    ~BioRecordHandler() override;

    void SetPomlet(Ref<IslandPomlet> pomlet) override;
    /// Opens the screen that fits the creature, on the food list tab that was open before.
    virtual void OpenLayer(Ref<IslandPomlet> pomlet, FoodTabType lastTab);
    void OnClickCageButton() override;
    /// False while the own record is being opened, true once it is set up.
    const ReactiveProperty<bool>& IsBioRecordLayer() const { return isBioRecordLayer; }
    /// Unfolds the open record's detail panel.
    void OpenDetail();

    // Feeding

    FoodList GetFoodMenuDataList(FoodTabType tab) const;
    bool IsMysteryFeed(const std::string& itemId) const;
    void OpenFoodMenu(FoodTabType tab = FoodTabType::Normal);
    void OpenOthersPomletFoodMenu(FoodTabType tab = FoodTabType::Labo);
    void RefreshFeedList(FoodTabType tab);
    void RefreshFeedList();
    void OpenFeedShop(FoodTabType tab);
    /// A tap on a food; an empty id is the cell that adds food.
    void OnFeed(const std::string& itemId, Ref<const ::item::FeedEffectData> effect);
    /// Sends the queued foods. `forceQuit` sends a food tapped just now too.
    Task<> OnCareFeed(bool forceQuit);
    void UpdateFeedButtonStatus(bool enable);
    void PlaySatiationBalloon(const std::string& pomletUid);
    bool IsFeeding() const { return playingFeedAction; }
    /// What the island's feeding by drag tells the open record.
    Ref<IFeedingBioRecord> FeedingBioRecord();
    /// Writes an island feeding's reply into the record when it shows that creature, and the stocks into the lists.
    Ref<BioRecordPomletData> UpdateByIslandFeed(IslandPomlet& pomlet, const ::care::FeedResultData& reply);
    void SetEffect(IslandPomlet& pomlet, const ::care::FeedResultData& reply);
    void OnIslandFeedPomletMissing(const ::care::FeedResultData& reply);
    std::size_t QueuedFoodCount() const { return feedTimeDataList.size(); }

    // Wash, potty and the researcher's feeding

    void OnCareShower();
    void OnCarePotty();
    std::vector<std::pair<std::string, std::optional<ClientShowerData>>> GetShowerMenuDataList() const;
    void OnFeedByCareHom(Ref<IslandPomlet> pomlet);

    // The runaway

    void OpenGoToOthersIslandPopup();
    void OpenRunawayInformPopup();
    void OpenEjectPopup();
    void EjectRunawayPomlet(Ref<IslandPomlet> pomlet);
    void OnClickPomletThumbnailConfirm();
    void OnClickOtherPomletThumbnailConfirm();
    Task<> UploadOtherPomletThumbnail();

protected:
    void OpenMyPomletBioRecord() override;
    void OpenOthersPomletBioRecord() override;
    void UpdatePomletData(IslandPomlet& pomlet) override;
    /// The full record of the selected own creature with its care; `feedDisable` greys its feed button. None when a
    /// record is open already or no own creature is selected.
    Task<Ref<BioRecordLayer>> OpenOwnRecord(bool feedDisable);
    const PomletSkinSetting* Skin() const { return setting.skin; }

private:
    struct FeedTimeData {
        DateTime Time;
        Ref<const ::master::ClientItemMst> Master;
        Ref<const ::item::FeedEffectData> Effect;
    };
    /// The experience values of a care reply, for the island and the record.
    struct ExpValues {
        bool isLevelUp = false;
        int level = -1;
        int exp = -1;
        float rate = 1;
        std::int64_t lifetime = -1;
        bool present = false;
    };

    Task<> OpenMyPomletBioRecordAsync();
    Task<> OpenOthersPomletBioRecordAsync();
    Task<> OpenCarePomletBioRecord();
    Task<> OnCareShowerAsync();
    Task<> OnCarePottyAsync();
    Task<> ReportRunaway();
    Task<> EjectPomlet();
    Task<> AskThumbnail(bool runaway);
    Task<> RefreshThumbnail(bool runaway);
    Task<> AskRecordPopup(std::string text, Callback<> onOk);
    void ShowMissingMessage(const std::string& message);
    Task<> ShowMissingMessageAsync(std::string message);
    ExpValues ReadExp(const ::pomlet::PomletExpChangeDesc* change) const;
    void ApplyExp(BioRecordPomletData& data, const ExpValues& values) const;
    /// The gauges of the record that is open, when it shows that creature.
    void ShowExp(const ExpValues& values, int strain);
    void ShowSmell(int smell);
    void ShowSatiation(int satiation);
    Ref<FoodListMenuLayer> OwnFoodList() const;
    Ref<OthersPomletFoodListMenuLayer> OthersFoodList() const;
    Ref<FoodListMenuBase> FeedingFoodList(const IslandPomlet& pomlet) const;
    /// Both food lists that are open.
    std::vector<Ref<FoodListMenuBase>> OpenFoodLists() const;
    void SetFoodStock(const std::string& itemId, int stock, bool isLabFood);
    Task<> OpenFoodMenuAsync(FoodTabType tab);
    Task<> OpenFeedShopAsync(FoodTabType tab);
    /// What the buttons of both food lists do; the two differ in the record that they lead back to.
    FoodListMenuBase::Actions FoodListActions(Callback<> closeHeader, Callback<> onCloseButtonTapped);
    /// The item detail of a food in the list, from which it can be bought when the shop sells it.
    void OpenFoodDetail(const std::string& itemId);
    Task<> OpenFoodDetailAsync(std::string itemId);
    /// The food shop, made when first wanted.
    Ref<FeedShopHandler> FeedShop();
    FoodListHandlers ListHandlers();
    /// What the checkers show of a creature: its species, colours, size and worn items.
    struct CheckedPomlet {
        std::string uid;
        std::string pomletId;
        std::vector<Color> colors;
        int size = 0;
        std::vector<std::string> wearingItems;
    };
    CheckedPomlet CheckedPomletOf(const IslandPomlet& pomlet) const;
    Task<> OpenColorChecker();
    Task<> OpenSizeChecker();
    /// A help page in a web view over the screens.
    Task<> OpenHelp(ExternalUrlPage page);
    Task<> OpenOthersPomletFoodMenuAsync(FoodTabType tab);
    int ShownStock(const IslandPomlet& pomlet, const std::string& itemId, bool& isLabFood) const;
    /// Sets the stock cells of foods that did not go out back to what the model holds.
    void ResetStocks(const std::vector<FeedTimeData>& foods);
    Task<Ref<const ::care::FeedResultData>> CallFeed(Ref<IslandPomlet> pomlet, std::vector<std::string> ids);
    void UpdateFeedingPomletData(BioRecordPomletData& data, const ::care::FeedResultData& reply,
                                 ExpValues& values) const;
    void UpdateLayerByFeed(const IslandPomlet& pomlet, const ::care::FeedResultData& reply, const ExpValues& values,
                           int strain);
    Ref<PomletProperty> CurrentProperty(const std::string& uid) const;
    void SatiatePomlet(Ref<IslandPomlet> pomlet, int afterSatiation);
    Task<> SatiateAsync(Weak<IslandPomlet> pomlet, int afterSatiation);
    /// Feeds the creature once its agent takes operations again.
    void SubscribePomletOperable(const Ref<IslandPomlet>& pomlet);
    /// Feeds the creature a frame after it has left the island item that it plays on.
    void SubscribePomletActionItem(const Ref<IslandPomlet>& pomlet);
    Task<> RetryFeedByCareHomNextFrame(Weak<IslandPomlet> pomlet);
    int GetAfterSatiationByUid(const std::string& uid) const;
    bool IsAutoFeedAvailable(const IslandPomlet& pomlet, int afterSatiation) const;
    CareTarget TargetOf(const IslandPomlet& pomlet) const;

    Setting setting;
    /// Made when the shop is first opened from a food list.
    Ref<FeedShopHandler> feedShopHandler;
    /// The detail opened last from a food list and its food, whose stock follows the purchases made from it.
    Weak<ItemDetailLayer> itemDetailLayer;
    std::string itemDetailItemId;
    Weak<OthersPomletBioRecordLayer> othersPomletBioRecordLayer;
    ReactiveProperty<bool> isBioRecordLayer{false};
    std::vector<FeedTimeData> feedTimeDataList;
    bool playingFeedAction = false;
    /// A feed call is out: the next batch waits for its answer, which tells how full the creature is.
    bool feedCallOut = false;
    Weak<IslandPomlet> feedingPomlet;
    Ref<BioRecordPomletData> feedingPomletData;
    Ref<IFeedingBioRecord> feedingBioRecord;
};

} // namespace Verant::Pomlet
