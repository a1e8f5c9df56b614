#pragma once

#include "app/care/ClientFoodData.h"
#include "app/care/FoodTabType.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/plump/ParkPlumpPygmyColorLayer.h"
#include "engine/core/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace common {
class ItemWithQty;
}
namespace item {
class FeedEffectData;
}
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {
class GestureLayer;
class ItemDetailLayer;
class Verera;
struct PomletSkinSetting;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkChatRoomPlumpPygmyFeedMessage;
class ParkChatRoomPlumpPygmyPoopMessage;
class ParkPlumpPygmy;
class ParkPlumpPygmyFoodListMenu;

/// The room of the park's shared pet, Plumpy, whom every visitor feeds. Its colour is one for the whole room and the
/// server keeps it; each visitor has a few feeds a day, and once they are given the pet wags its tail at that visitor
/// until a tap on the tail makes it drop dd for them. Feeds tapped while the pet eats go to the server together when
/// the meal ends, and the others in the room see the meal, the new colour and the droppings through two messages.
///
/// Written over two files: this one (loading, taps, the screens it opens) and `.Feeding` (feeding, droppings and the
/// room's messages).
class ParkPlumpPygmyRoomHandler final : public ParkHandlerBase {
public:
    /// The room's state for this visitor, as the server last told it.
    struct PlumpPygmyData {
        int RemainingFeedCount = 0;
        /// Feeding is refused while it is set, and a tap on the tail drops dd.
        bool TailWagging = false;
        PlumpScaledColor ScaledColor{};
    };

    /// One tapped feed not yet sent.
    struct FeedTimeData {
        Ref<const ::master::ClientItemMst> Master;
        Ref<const ::item::FeedEffectData> Effect;
    };

    ParkPlumpPygmyRoomHandler(IAppHandlers& appHandlers, ParkRoomSetup setup);
    ~ParkPlumpPygmyRoomHandler() override;

    /// Whether the player has been in the room before: the street list shows it from then on.
    static bool IsVisited(const UserPrefs& localData);

    Task<> Load(RoomData roomData, RoomData prevRoomData, std::optional<std::string> joinUpFriendMycode) override;
    Task<> Unload() override;
    void OpenHelpPopup() override;

    const Ref<ParkPlumpPygmy>& PlumpPygmy() const { return plumpPygmy; }
    const std::optional<PlumpPygmyData>& Data() const { return plumpPygmyData; }
    const Ref<ParkPlumpPygmyFoodListMenu>& FoodListMenu() const { return foodListMenuLayer; }
    /// The feeds tapped and not yet sent.
    std::size_t PendingFeedCount() const { return feedTimeDataList.size(); }
    bool IgnoresOthersAnimation() const { return ignoreOthersAnimation; }

    // The screens of the room
    void OpenDescriptionLayer();
    void OpenBioRecord();
    void Close();
    void OpenColorChecker();
    void OpenWebViewPopup();
    void OpenFeedShop(FoodTabType tabType);
    void OpenItemDetail(std::string itemId);
    void RefreshFeedList();
    void RefreshFeedList(FoodTabType tabType);
    FoodList GetFoodMenuDataList(FoodTabType tabType) const;

    // Feeding and droppings (.Feeding)
    void OnFeed(const std::string& itemId, Ref<const ::item::FeedEffectData> effect);
    /// Sends the feeds still pending, in one call.
    Task<> CompleteFeeding();
    void PlayPlumpPygmyFeedBegin();
    void ExcreteDd();
    void PlayExcreteAnimation(int vereraAmount, Callback<> onExcreteDd, Callback<void(Ref<Verera>)> onVereraFinished);
    void OnPlumpPygmyFeedMessageReceived(const ParkChatRoomPlumpPygmyFeedMessage& message);
    void OnPlumpPygmyPoopMessageReceived(const ParkChatRoomPlumpPygmyPoopMessage& message);

    /// The shown key colours of a room colour, and back (see `PlumpPygmyColor`).
    static std::vector<Color> ConvertScaledToPomletColor(const PlumpScaledColor& scaledColor,
                                                         const std::vector<Color>& defaultColor,
                                                         const PlumpScaledColor& maxScaledColor);
    static PlumpScaledColor ConvertPomletToScaledColor(const std::vector<Color>& pomletColor,
                                                       const std::vector<Color>& defaultColor,
                                                       const PlumpScaledColor& maxScaledColor);

protected:
    CellPosition GetSelfPlayerInitialPosition() override;
    bool OnIslandObjectTapped(PotObject& object) override;
    bool CheckCreatureTap(Vec2 screenPoint) override;
    void SetupChatRoomHandler(bool isOffline) override;
    Task<> SetupUI() override;

private:
    Task<> SetupPlumpPygmy();
    /// Raises the camera when the pet stands taller than the view, and the own avatar's start with it.
    void KeepPlumpPygmyInView();
    bool CheckPlumpPygmyTailTap(Vec2 screenPoint);
    /// Whether a tap at the point is on the pet where the player sees it: on its touch rectangles, and over no
    /// visitor's body or drawn in front of those it is over. The visitors' touch areas, grown to the smallest touch
    /// size, reach well beyond their bodies.
    bool PetShowsAt(Vec2 screenPoint) const;
    void OnGestureLayerTapped(Vec2 position);
    Task<> OpenBioRecordAsync();
    Task<> OpenColorCheckerAsync();
    Task<> OpenWebViewPopupAsync();
    Task<> OpenFeedShopAsync(FoodTabType tabType);
    Task<> OpenItemDetailAsync(std::string itemId);
    Task<> OpenHelpPopupAsync();
    Task<> ExcreteDdAsync();
    Task<> CollectDd(Ref<Verera> verera);
    bool IsFoodListMenuOpen() const;
    /// How many feeds of that food wait to be sent or are on their way.
    int PendingOf(const std::string& itemId) const;
    /// All the feeds not yet answered by the server.
    int UnansweredFeedCount() const;
    /// Which decoration a food's effect shows while the pet eats.
    static PomletDecorationType FeedDecorationOf(const ::item::FeedEffectData* effect);

    std::vector<FeedTimeData> feedTimeDataList;
    /// The ids of the meal whose call is on its way: they count against the day and the stock until it is answered.
    std::vector<std::string> sendingFeedIds;
    Ref<ParkPlumpPygmy> plumpPygmy;
    const PomletSkinSetting* skin = nullptr;
    Ref<GestureLayer> menuGestureLayer;
    Weak<ItemDetailLayer> itemDetailLayer;
    std::string itemDetailItemId;
    bool playingFeedAction = false;
    Ref<ParkPlumpPygmyFoodListMenu> foodListMenuLayer;
    std::optional<PlumpPygmyData> plumpPygmyData;
    Ref<const ::item::FeedEffectData> plumpPygmyFeedEffectData;
    /// The room's free food and how many the visitor may still give.
    std::optional<std::pair<std::string, int>> plumpPygmyFeed;
    std::vector<Color> defaultColor;
    PlumpScaledColor maxScaledColor{99999, 99999, 99999};
    bool ignoreOthersAnimation = false;
    Vec3 selfPlayerInitialPositionOffset{0};
    /// A toilet call or the dd it gave is on its way: the tail takes no second tap meanwhile.
    bool excreting = false;
};

} // namespace Verant::Pomlet::Park
