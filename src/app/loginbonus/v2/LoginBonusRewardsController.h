#pragma once

#include "app/Prelude.h"
#include "app/loginbonus/v2/LoginBonusRewardCellLayout.h"
#include "app/loginbonus/v2/LoginBonusV2Types.h"
#include "engine/async/Cancellation.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/input/PointerEvent.h"

#include <vector>

namespace loginbonus {
class MasterLogboInfo;
}
namespace Engine {
class Animator;
}

namespace Verant::Pomlet {

class ILoginBonusRewardAnimateHandler;
class LogboRewardData;
class LoginBonusRewardJointView;
class LoginBonusRewardThumbnailLayout;
class LoginBonusRewardsModel;
class LoginBonusRewardsSpriteSettings;
class LoginBonusV2RewardItem;
class TouchEffectLayer;
struct LoginBonusRewardItemSpriteSettings;

/// Where a calendar's cells go: the first cell's place, a cell's size, the gap, the columns and the joints.
class LoginBonusRewardCellLayoutSettings final : public Component {
public:
    void Init(int count);
    LoginBonusRewardCellLayoutInfo GetRewardCellLayoutInfo() const;
    const Ref<LoginBonusRewardJointView>& JointView() const { return jointView; }
    void Describe(Fields& fields) override;

private:
    Ref<RectTransform> cellOrigin;
    Ref<RectTransform> cellSizeTransform;
    int columns = 3;
    Vec2 cellPadding{};
    CellAlignment cellAlignment = CellAlignment::TurnBack;
    bool isCentered = false;
    Ref<LoginBonusRewardJointView> jointView;
    bool omitLastJoint = false;
    int rewardCount = 0;
};

/// The cells that generation made, and today's among them.
class LoginBonusRewardItemList {
public:
    void Add(const Ref<LoginBonusV2RewardItem>& item, bool isCurrent);
    const std::vector<Ref<LoginBonusV2RewardItem>>& RewardItems() const { return rewardItems; }
    const Ref<LoginBonusV2RewardItem>& CurrentRewardItem() const { return currentRewardItem; }
    Vec2 CurrentRewardStampPosition() const;
    /// Today's cell, when it plays a part in the stamp's landing.
    ILoginBonusRewardAnimateHandler* RewardAnimateHandler() const;

private:
    std::vector<Ref<LoginBonusV2RewardItem>> rewardItems;
    Ref<LoginBonusV2RewardItem> currentRewardItem;
};

/// Makes a calendar's cells from its cell templates.
class LoginBonusRewardGenerator final : public Component {
public:
    void Init();
    LoginBonusRewardItemList GenerateRewards(const std::vector<Ref<LogboRewardData>>& rewards,
                                             const LoginBonusRewardCellLayoutInfo& layout,
                                             const Ref<LoginBonusRewardJointView>& jointView);
    void Describe(Fields& fields) override;

private:
    Ref<Node> GetTemplate(std::size_t index, std::size_t count) const;
    const LoginBonusRewardItemSpriteSettings* GetItemSpriteSettings(int cellNumber) const;

    Ref<Node> templatesParent;
    Ref<Node> rewardCellTemplate;
    Ref<Node> uniqueLastCellTemplate;
    Ref<RectTransform> rewardCellParent;
    Ref<LoginBonusRewardThumbnailLayout> thumbnailLayoutSettings;
    Ref<LoginBonusRewardsSpriteSettings> spriteSetting;
};

/// The stamp that lands on today's cell with its sound.
class LoginBonusRewardAnimator final : public Component {
public:
    static constexpr const char* AnimationStartName = "appear";
    static constexpr const char* AnimationEndName = "done";

    void Init(ILayerHandler& layers, ISoundHandler& sound);
    void Play(Vec2 position);
    /// For the stamp's clips: a burst of sparkles where the stamp is.
    void PlayEffect(float scale);
    void Describe(Fields& fields) override;

private:
    Ref<Animator> animator;
    Ref<RectTransform> rectTransform;
    Weak<TouchEffectLayer> touchEffectLayer;
    ISoundHandler* soundHandler = nullptr;
};

/// Fills a calendar's cells and lands today's stamp.
class LoginBonusRewardsController final : public Component {
public:
    /// False when the calendar cannot tell its cells, as when the server's answer for a calendar of dates failed.
    Task<bool> Init(const IGetLoginBonusV2Handlers& handlers, LoginBonusData data,
                    Ref<const ::loginbonus::MasterLogboInfo> master);
    bool IsInitialized() const { return static_cast<bool>(rewardsModel); }
    /// Builds the cells and lets today's stamp land after a moment.
    void GenerateRewards();
    /// Stops the stamp that has not landed yet.
    void Dispose();
    void Describe(Fields& fields) override;

private:
    Task<bool> InitAsync(Ref<LoginBonusRewardsModel> model, Ref<const ::loginbonus::MasterLogboInfo> master);
    Task<> PlayRewardAnimationAfterWait(Vec2 position, Weak<LoginBonusV2RewardItem> current,
                                        CancellationToken cancellation);

    Ref<LoginBonusRewardCellLayoutSettings> rewardLayoutSettings;
    Ref<LoginBonusRewardGenerator> rewardGenerator;
    Ref<LoginBonusRewardAnimator> rewardAnimator;
    Ref<LoginBonusRewardsModel> rewardsModel;
    CancellationSource animationCancellationTokenSource;
};

/// Hears every press on the calendar and tells the controller.
class LoginBonusTapReceiver final : public UiComponent, public IPointerHandler {
public:
    /// The receiver is an object of the game; a press after it has gone is ignored.
    void Init(ILoginBonusTapReceiver& receiver);
    void OnPointerDown(PointerEvent& event) override;

private:
    ILoginBonusTapReceiver* tapReceiver = nullptr;
    Weak<Object> receiverLifetime;
};

} // namespace Verant::Pomlet
