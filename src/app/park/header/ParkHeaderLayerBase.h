#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/park/ParkInterfaces.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine
namespace item_type_enum {
enum ItemType : int;
}

namespace Verant::Pomlet {
class ISoundHandler;
enum class SeType;
class Q7Button;
class TrailEffector;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkHeaderNoticeComponent;
class ParkHeaderTimer;

/// The bar at the top of a park room: it names the room, closes the park, and hosts the room's small shows at the
/// top of the screen: the treasure hunt's icon, the gift box that rewards fly into, the clock of a time trick and the
/// notice of a words bomb. Each kind of room has its own; they share this base.
class ParkHeaderLayerBase : public AbstractSubLayer {
public:
    /// How far the content moves down while the status header is out over it.
    static constexpr Vec2 PositionOffset{0, -125};
    static constexpr float IconSlideSeconds = 0.3f;
    static constexpr float ContentMoveSeconds = 0.3f;

    void Describe(Fields& fields) override;
    void Setup(Callback<> onClose, Callback<> onOpenTreasureHunt, bool enableTreasureHunt,
               Weak<IGetParkHandlers> handlers);
    void ShowHeader(bool active);
    void PlayRaiseAnimation();
    void PlayLowerAnimation();
    void ShowTreasureHunt(bool show);
    void ShowTreasureHuntAnimation(bool show, float duration);
    void ShowGiftBoxIcon();
    /// Slides the gift box away after `waitTime` seconds of real time.
    void HideGiftBoxIcon(float waitTime);
    void SetFlyObjectImage(const std::string& itemId, int count = 0);
    void PlayFlyCoins(int amount, Vec2 startPos, ISoundHandler* soundHandler, Callback<> onComplete, int count = 0);
    void ShowFlyCoinsFinishAnimation();
    /// The sound of a reward of that kind; silent but for verera and GP.
    void PlaySe(::item_type_enum::ItemType type);
    /// The sound of a reward of that kind; none for most.
    static std::optional<SeType> RewardSound(::item_type_enum::ItemType type);
    /// Shows the words bomb's word, as it was typed, in the notice.
    void ShowBombNotice(const std::string& keyword);
    void PlayBombNoticeCloseAnimation();
    void HideBombNotice();
    void ShowTimer();
    void HideTimer();
    void SetTimer(int totalTime, int elapsedTime);

    ParkHeaderTimer& Timer() const { return *timer; }
    ParkHeaderNoticeComponent& WordsBombNotice() const { return *wordsBombNotice; }

protected:
    Task<> OnOpen() override;
    bool IgnoreBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::TOP_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::TOP_OUT; }

private:
    Task<> HideGiftBoxIconLater(float waitTime);
    TrailEffector* Effector(int count) const;

    Ref<Q7Button> closeButton;
    Ref<Node> giftBoxParentIconObject;
    Ref<Node> giftBoxIconObject;
    Ref<Node> giftBoxIconShowPos;
    Ref<Node> giftBoxIconHidePos;
    /// Counts the showings of the gift box, so that a hide asked for before the last one lets it be.
    int giftBoxShowings = 0;
    std::vector<Ref<TrailEffector>> effector;
    Ref<Node> treasureHuntObject;
    Ref<Q7Button> treasureHuntButton;
    Ref<Node> treasureHuntIconShowPos;
    Ref<Node> treasureHuntIconHidePos;
    Ref<Node> flyCoinsFinishAnimation;
    Ref<ParkHeaderNoticeComponent> wordsBombNotice;
    Ref<ParkHeaderTimer> timer;
    Ref<RectTransform> contentTransform;
    Ref<RectTransform> headerTransform;

    Callback<> onClose;
    Callback<> onOpenTreasureHunt;
    Vec2 raisePosition{};
    Vec2 lowerPosition{};
    Vec2 defaultHeaderPosition{};
    Weak<IGetParkHandlers> handlers;
};

/// The header of the streets and the rooms that keep it: the room's name, the street list, the room's information
/// and its help.
class ParkHeaderLayer final : public ParkHeaderLayerBase {
public:
    void Describe(Fields& fields) override;
    void SetupHeader(Callback<> onOpenSelectStreetList, Callback<> onOpenInformation, Callback<> onOpenHelp,
                     const std::string& name, bool enableInformation);

protected:
    Task<> OnOpen() override;

private:
    Ref<Text> nameLabel;
    Ref<Q7Button> openSelectStreetButton;
    Ref<Q7Button> openInformationButton;
    Ref<Q7Button> helpButton;
    Callback<> onOpenSelectStreetList;
    Callback<> onOpenInformation;
    Callback<> onOpenHelp;
};

/// The header of the members' club areas and their hotel: the room's name and floor, and the club's map.
class ParkHeaderLayerVox final : public ParkHeaderLayerBase {
public:
    void Describe(Fields& fields) override;
    void SetupHeader(Callback<> onOpenMap, const std::string& roomName, const std::string& roomSubName);

protected:
    Task<> OnOpen() override;

private:
    Ref<Text> nameLabel;
    Ref<Text> subNameLabel;
    Ref<Q7Button> openMapButton;
    Callback<> onOpenMap;
};

} // namespace Verant::Pomlet::Park
