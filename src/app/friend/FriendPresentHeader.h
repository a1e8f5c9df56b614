#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;

/// The head of the GP present screens: the way back to the friends, and how many people the player may still receive
/// GP from and send it to today.
class FriendPresentHeader : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;

    void SetReceiveCount(int count);
    void SetSendCount(int count);
    /// Shown only when a bonus lifts the day's limit above its usual one.
    void SetBonusCount(int origin, int limit);
    float ContentHeight() const;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    void Return() const;

    Callback<> onReturn;

private:
    Ref<Q7Button> returnButton;
    Ref<Text> receiveCountText;
    Ref<Text> sendCountText;
    Ref<Text> bonusCountText;
    Ref<RectTransform> titleRectTransform;
    /// What lies below the news ticker.
    Ref<RectTransform> headerRectTransform;
};

} // namespace Verant::Pomlet
