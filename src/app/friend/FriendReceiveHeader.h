#pragma once

#include "app/friend/FriendPresentHeader.h"

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class PomletToggle;
class Q7Button;

/// The head of the GP presents received: besides the counts, the tabs of the presents waiting and of the history.
class FriendReceiveHeader final : public FriendPresentHeader {
public:
    void Describe(Fields& fields) override;

    void Setup(Callback<> onReturn, Callback<> onOpenHistory, Callback<> onOpenReceiveList);

protected:
    Task<> OnOpen() override;

private:
    Ref<PomletToggle> receiveTab;
    Ref<PomletToggle> historyTab;
    Callback<> onOpenHistory;
    Callback<> onOpenReceiveList;
};

/// The foot of the GP presents waiting: receive them all, off while nothing is left to receive today.
class FriendReceiveFooter final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    void Setup(Callback<> onAllReceive);
    /// The button is off, under its cover, exactly when `value` differs from `reversal`.
    void SetInteractable(bool value, bool reversal);
    float ContentHeight() const;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> allReceiveButton;
    Ref<Node> disable;
    Ref<RectTransform> bg;
    Callback<> onAllReceive;
};

} // namespace Verant::Pomlet
