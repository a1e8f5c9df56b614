#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace loginbonus {
class CellInfo;
}
namespace master {
class ClientItemMst;
}
namespace Engine {
class Animator;
class Camera;
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Image;
class RectHolder;
class TouchEffectLayer;

/// The effect that opens over a day, or the stamp that lands on it: one animator with the states "wait", "appear",
/// "done" and "none".
class LoginBonusCellEffect final : public Component {
public:
    void SetUp(const Ref<TouchEffectLayer>& touchEffect) { touchEffectLayer = touchEffect; }
    void Play(std::string_view stateName);
    /// Runs `endAction` once the state has played to its end.
    void Play(std::string_view stateName, Callback<> endAction);
    /// For the effect's clips: a burst of sparkles where the effect stands.
    void PlayEffect(float scale);
    /// Where the flower calendar puts today's reward cell.
    const Ref<Node>& CellParent() const { return cellParent; }
    void Describe(Fields& fields) override;

private:
    Ref<Animator> Cache();

    Ref<Node> cellParent;
    Ref<Animator> cache;
    Weak<TouchEffectLayer> touchEffectLayer;
};

/// A day of the flower calendar: its number, its item and how many.
class LoginBonusRewardItem final : public Component {
public:
    void Setup(const ::loginbonus::CellInfo& cell);
    void Describe(Fields& fields) override;

private:
    Ref<Text> number;
    Ref<Q7Image> imageThumbnail;
    Ref<Q7Image> imageDecoItemThumbnail;
    Ref<Node> bgNumberNormal;
    Ref<Node> bgNumberRare;
    Ref<Text> amount;
    Ref<Node> bgReward;
};

/// A day of the limited and the new-year calendars: one item with its amount, or a box whose contents a tap lists.
class LoginBonusLimitedRewardItem final : public Component {
public:
    /// The master is that of the cell's one item, null for a box or an unknown item.
    void Setup(const ::loginbonus::CellInfo& cell, Ref<const ::master::ClientItemMst> master, const Ref<Node>& box);
    /// Whether the point falls on the box's tap area.
    bool IsHitDetail(const Camera& camera, Vec2 screenPoint) const;
    int GetDay() const;
    std::vector<std::pair<std::string, int>> GetRewardItems() const;
    void Describe(Fields& fields) override;

private:
    std::string AmountText(const ::master::ClientItemMst* master, int count) const;
    void ShowJoints(int day);

    Ref<Text> number;
    Ref<Q7Image> thumbnail;
    Ref<Node> bgNormal;
    Ref<Node> bgRare;
    Ref<Node> bgSpecial;
    Ref<Text> amount;
    Ref<Node> boxParent;
    Ref<RectHolder> rectDetail;
    Ref<Node> jointRight;
    Ref<Node> jointLeft;
    Ref<Node> jointBottom;
    Ref<Node> lotsGpThumbnail;
    std::shared_ptr<const ::loginbonus::CellInfo> cellInfo;
};

/// The closed doors of an advent calendar's days, drawn for each cell number.
class LoginBonusAdventAsset final : public Component {
public:
    struct Item {
        int cellNum = 0;
        int rewardNum = 0;
        Ref<Sprite> unOpenSpriteBack;
        Ref<Sprite> unOpenSpriteFront;
        void Describe(Fields& fields);
    };

    /// The first item of that cell number, or null.
    const Item* Get(int cellNumber) const;
    bool HideRewardNumIfReceived() const { return hideRewardNumIfReceived; }
    void Describe(Fields& fields) override;

private:
    bool hideRewardNumIfReceived = false;
    std::vector<Item> itemList;
};

/// A day of the classic advent calendar: a door until the server marks it opened, then its gift.
class LoginBonusAdventLimitedRewardItem final : public Component {
public:
    enum class GiftType { None, DD, GP, Countable, Item };

    static GiftType GetGiftType(int itemType);

    void Setup(const ::loginbonus::CellInfo& cell, Ref<const ::master::ClientItemMst> master, bool opened, bool past);
    void ShowDoneStamp(bool shown);
    void OpenCell(bool open);
    void SetUnopenedImg();
    void Describe(Fields& fields) override;

private:
    void SetThumbnail();

    Ref<Text> number;
    float prefferedThumnailSize = 100;
    Ref<Node> thumbnailBg;
    Ref<Q7Image> thumbnail;
    Ref<Image> iconBg;
    Ref<Image> icon;
    Ref<Node> doneStampSprite;
    Ref<Text> amount;
    Ref<LoginBonusAdventAsset> spriteSetting;
    Ref<Sprite> boxSprite;
    Ref<Node> grayOut;
    std::shared_ptr<const ::loginbonus::CellInfo> cellInfo;
    Ref<const ::master::ClientItemMst> rewardItemMst;
};

} // namespace Verant::Pomlet
