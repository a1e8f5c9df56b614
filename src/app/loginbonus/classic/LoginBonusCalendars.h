#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace loginbonus {
class CellInfo;
class DateDesignatedLogboCellStatus;
class MasterLogboInfo;
class UserLogboInfo;
} // namespace loginbonus
namespace Engine {
class Camera;
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class LoginBonusAdventLimitedRewardItem;
class LoginBonusCellEffect;
class LoginBonusLimitedRewardItem;
class LoginBonusRewardItem;
class MasterHandler;
class TouchEffectLayer;
struct LoginBonusLayerConfig;

using AdventCellStatuses = std::optional<std::vector<::loginbonus::DateDesignatedLogboCellStatus>>;

/// What the older calendar scene asks of the calendar that a bundle brings: set it up once with the days and the
/// player's record, and later let today's reward arrive.
class ILoginBonusAsset {
public:
    virtual void Setup(const std::vector<::loginbonus::CellInfo>& rewards, const ::loginbonus::UserLogboInfo& user,
                       const MasterHandler& master, const Ref<TouchEffectLayer>& touchEffectLayer,
                       const AdventCellStatuses& statuses, bool isHistory) = 0;
    /// Animates only a calendar that holds a reward granted today; the callback may be empty.
    virtual void StartRewardAnimation(Callback<> onComplete) = 0;
    virtual Ref<Node> EffectCompletionTemplate() const { return nullptr; }
    /// The node that the scene destroys to discard the calendar.
    virtual Node& AssetObject() = 0;

protected:
    ~ILoginBonusAsset() = default;
};

/// The flower calendar: a flower blooms on every day that has passed, and today's reward opens over its day.
class LoginBonusAsset final : public Component, public ILoginBonusAsset {
public:
    void Setup(const std::vector<::loginbonus::CellInfo>& rewards, const ::loginbonus::UserLogboInfo& user,
               const MasterHandler& master, const Ref<TouchEffectLayer>& touchEffectLayer,
               const AdventCellStatuses& statuses, bool isHistory) override;
    void StartRewardAnimation(Callback<> onComplete) override;
    Ref<Node> EffectCompletionTemplate() const override { return effectCompletionTemplate; }
    Node& AssetObject() override { return GetNode(); }
    bool IsPlayRewardAnimation() const { return isPlayRewardAnimation; }
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Node> CreateFlower(const ::loginbonus::CellInfo& cell, const Ref<Node>& anchor) const;

    std::vector<Ref<Node>> rewardList;
    Ref<LoginBonusRewardItem> rewardCell;
    Ref<Node> normalFlowerTemplate;
    Ref<Node> specialFlowerTemplate;
    Ref<Node> effectCompletionTemplate;
    Ref<LoginBonusCellEffect> cellEffectTemplate;
    bool isPlayRewardAnimation = false;
    Ref<LoginBonusCellEffect> currentFlower;
    Ref<LoginBonusCellEffect> bonusCellEffect;
};

/// The limited calendar: days on a path that snakes over three columns, a stamp on each day received, and boxes whose
/// contents a tap lists.
class LoginBonusLimitedAsset : public Component, public ILoginBonusAsset {
public:
    static constexpr float kCellPaddingX = 2.25f;
    static constexpr float kCellPaddingY = 2.83f;

    void Setup(const std::vector<::loginbonus::CellInfo>& rewards, const ::loginbonus::UserLogboInfo& user,
               const MasterHandler& master, const Ref<TouchEffectLayer>& touchEffectLayer,
               const AdventCellStatuses& statuses, bool isHistory) override;
    void StartRewardAnimation(Callback<> onComplete) override;
    Node& AssetObject() override { return GetNode(); }
    /// The day whose box the point falls on, or null.
    Ref<LoginBonusLimitedRewardItem> GetDetailHitCell(const Camera& camera, Vec2 screenPoint) const;
    void ShowExtraCurtain(bool show);
    bool IsPlayRewardAnimation() const { return isPlayRewardAnimation; }
    /// Where the day of that index stands under the cells' parent.
    static Vec3 CellPosition(std::size_t index);
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void SetupCells(const std::vector<::loginbonus::CellInfo>& rewards, const ::loginbonus::UserLogboInfo& user,
                    const MasterHandler& master, const Ref<TouchEffectLayer>& touchEffectLayer, bool isHistory);
    virtual Ref<LoginBonusLimitedRewardItem> LastCellTemplate() const { return rewardCellWide; }
    virtual Vec3 PositionOf(std::size_t index) const { return CellPosition(index); }

    Ref<Node> rewardGroup;
    Ref<LoginBonusLimitedRewardItem> rewardCell;
    Ref<LoginBonusCellEffect> stampTemplate;
    Ref<Node> boxTemplateN;
    Ref<Node> boxTemplateR;
    Ref<Node> boxTemplateS;
    Ref<Graphic> extraCurtain;

private:
    Ref<LoginBonusLimitedRewardItem> rewardCellWide;
    bool isPlayRewardAnimation = false;
    Ref<LoginBonusCellEffect> currentStamp;
    std::map<std::string, Ref<Node>, std::less<>> boxTable;
    std::vector<Ref<LoginBonusLimitedRewardItem>> cells;
};

/// The new year's calendar: the limited one with a greeting, its period and a last day of its own.
class LoginBonusNewYearLimitedAsset final : public LoginBonusLimitedAsset {
public:
    static constexpr float kCellPaddingX = 2.46f;
    static constexpr float kCellPaddingY = 2.65f;

    void Setup(const std::vector<::loginbonus::CellInfo>& rewards, const ::loginbonus::UserLogboInfo& user,
               const MasterHandler& master, const Ref<TouchEffectLayer>& touchEffectLayer,
               const AdventCellStatuses& statuses, bool isHistory) override;
    static Vec3 CellPosition(std::size_t index);
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    Ref<LoginBonusLimitedRewardItem> LastCellTemplate() const override { return rewardCellLast; }
    Vec3 PositionOf(std::size_t index) const override { return CellPosition(index); }

private:
    Ref<LoginBonusLimitedRewardItem> rewardCellLast;
    Ref<Text> attentionText;
    Ref<Text> periodText;
    Ref<Text> greetText;
};

/// The advent calendar: a door for every date, opened on the server's say, today's opening under its stamp.
class LoginBonusAdventLimitedAsset final : public Component, public ILoginBonusAsset {
public:
    void Setup(const std::vector<::loginbonus::CellInfo>& rewards, const ::loginbonus::UserLogboInfo& user,
               const MasterHandler& master, const Ref<TouchEffectLayer>& touchEffectLayer,
               const AdventCellStatuses& statuses, bool isHistory) override;
    void StartRewardAnimation(Callback<> onComplete) override;
    Node& AssetObject() override { return GetNode(); }
    void ShowExtraCurtain(bool show);
    /// A grid from the left, `columns` wide; with no columns every day stands at the origin.
    static Vec3 CellPosition(std::size_t index, int columns, Vec2 padding);
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Node> rewardGroup;
    Ref<LoginBonusAdventLimitedRewardItem> rewardCell;
    Ref<LoginBonusCellEffect> stampTemplate;
    Ref<Text> periodText;
    Ref<Text> overviewText;
    Ref<Text> attentionText;
    int columnNum = 0;
    float cellPaddingX = 0;
    float cellPaddingY = 0;
    Ref<Graphic> extraCurtain;
    bool isPlayRewardAnimation = false;
    Ref<LoginBonusCellEffect> currentStamp;
    Ref<LoginBonusAdventLimitedRewardItem> todayItem;
};

} // namespace Verant::Pomlet
