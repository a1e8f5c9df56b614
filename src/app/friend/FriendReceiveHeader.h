#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class PomletToggle;
class Q7Button;

/// The head of the GP presents received: the way back to the friends, the tabs of the presents waiting and of the
/// history, and how many people the player may still receive GP from and send it to today.
class FriendReceiveHeader final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;

    void Setup(Callback<> onReturn, Callback<> onOpenHistory, Callback<> onOpenReceiveList);
    void SetReceiveCount(int count);
    void SetSendCount(int count);
    /// Shown only when a bonus lifts the day's limit above its usual one.
    void SetBonusCount(int origin, int limit);
    float ContentHeight() const;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    Ref<Q7Button> returnButton;
    Ref<Text> receiveCountText;
    Ref<Text> sendCountText;
    Ref<Text> bonusCountText;
    Ref<RectTransform> titleRectTransform;
    /// What lies below the news ticker.
    Ref<RectTransform> headerRectTransform;
    Ref<PomletToggle> receiveTab;
    Ref<PomletToggle> historyTab;
    Callback<> onReturn;
    Callback<> onOpenHistory;
    Callback<> onOpenReceiveList;
};

/// The foot of the GP presents waiting: receive them all, covered while nothing is left to receive today.
class FriendReceiveFooter final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    void Setup(Callback<> onAllReceive);
    /// The cover shows exactly when `value` differs from `reversal`.
    void SetInteractable(bool value, bool reversal);
    float ContentHeight() const;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> allReceiveButton;
    Ref<RectTransform> bg;
    Ref<Node> disable;
    Callback<> onAllReceive;
};

} // namespace Verant::Pomlet
