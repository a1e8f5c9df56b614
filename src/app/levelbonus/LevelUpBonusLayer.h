#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "engine/core/DateTime.h"

#include <vector>

namespace Engine {
class Animator;
class Node;
class ScrollView;
class Text;
} // namespace Engine
namespace common {
class LevelInfo;
}
namespace user {
class LevelUpRewardItemInfo;
}
namespace useritem {
class UserItemExpireInfo;
}

namespace Verant::Pomlet {

class CountingTimeText;
class GaugeCircle;
class ItemMasterRepository;
class PomletToggle;
class Q7Button;
class Q7Image;
class Q7Slider;
class UserPrefs;

/// One reward of the next level: its picture, and its amount of GP or its name and count.
class LevelUpBonusItem final : public Component {
public:
    void Describe(Fields& fields) override;
    void Setup(const std::string& id, int qty, const ItemMasterRepository& items, bool isLast);

private:
    Ref<Q7Image> thumbnail;
    Ref<Node> gpObject;
    Ref<Text> gpText;
    Ref<Node> itemsObject;
    Ref<Text> itemsText;
    Ref<Node> line;
};

/// The level-up bonus, in two tabs: the player's level with its gauge and the next level's rewards, and Diz Power with
/// the time until it is full and the button that fills it at once, for a recovery item when the player has one and
/// for GP otherwise.
class LevelUpBonusLayer final : public ScalePopupLayer {
public:
    /// The most Diz Power a recovery fills up to.
    static constexpr int MaxHp = 999;

    struct Values {
        int hp = 0;
        int hpMax = 0;
        /// The GP one recovery costs, as the master says.
        int cost = 0;
        DateTime recoveryTime;
        bool isHpMax = false;
        Ref<const ::common::LevelInfo> levelInfo;
        std::vector<Ref<const ::user::LevelUpRewardItemInfo>> rewards;
        bool notHaveGp = false;
        /// Recovery items held.
        int itemStock = 0;
        /// The recovery items by expiry, the soonest first.
        std::vector<Ref<const ::useritem::UserItemExpireInfo>> expiringItems;
        /// Where the level tab remembers that its balloon was shown.
        UserPrefs* localData = nullptr;
        /// The player agreed to a recovery: with an item, and the items held.
        Callback<void(bool, int)> onRecoverHp;
        /// Asks before a recovery, with an item or for GP, and runs the action on a yes.
        Callback<void(bool, Callback<>)> popupGp;
        /// Which header tabs show with each tab of the screen.
        Callback<void(bool)> onTab;
        /// The header of the recovery items held, with their count and expiries; and its closing.
        Callback<void(int)> itemHeaderOpen;
        Callback<> itemHeaderClose;
    };

    void Describe(Fields& fields) override;
    void SetValue(Values values, const ItemMasterRepository& items);
    void UpdateHp(int hp, int hpMax);
    void ShowLevelContent();
    void ShowHpRecoverContent();
    void PlayBalloon();

protected:
    Task<> OnOpen() override;

private:
    void SetupLevelInfos(const ItemMasterRepository& items);
    void SetupStaminaRecovery();
    void OnRecoveryButton(bool withItem);
    void OnLevelToggle(bool on);
    void OnHpToggle(bool on);
    void PlayBalloonOnce();

    Ref<Q7Button> closeButton;
    Ref<PomletToggle> levelToggle;
    Ref<PomletToggle> hpToggle;
    Ref<Node> levelContent;
    Ref<Node> hpContent;
    Ref<Text> levetText;
    Ref<GaugeCircle> gauge;
    Ref<Node> level;
    Ref<ScrollView> levelUpBonusScroll;
    Ref<Node> levelUpBonusItemLayout;
    Ref<LevelUpBonusItem> levelUpBonusItem;
    Ref<Text> levelMaxText;
    Ref<Q7Slider> staminaSlider;
    Ref<Text> staminaText;
    Ref<Text> currentValueText;
    Ref<Text> recoveryValueText;
    Ref<Text> messageText;
    Ref<CountingTimeText> recoveryCountingTimeText;
    Ref<Q7Button> recoveryButton;
    Ref<Node> disable;
    Ref<Q7Button> recoveryItemButton;
    Ref<Text> itemStockText;
    Ref<Node> maxContent;
    Ref<Node> notMaxContent;
    Ref<Node> cautionNote;
    Ref<Animator> balloon;
    Ref<Q7Button> playBalloonButton;
    Ref<Animator> rimitedBalloon;
    Ref<Node> recorveryItemDisable;

    Values values;
};

} // namespace Verant::Pomlet
