#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

/// The GP strip of the friends tab: the friend count and how many friends the player may still send GP to today,
/// with the day's bonus when there is one.
class FriendReceiveLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;

    void SetFriendCount(int viewCount, int maxCount, bool isFilterOn);
    void SetSendCount(int count);
    /// Shown only when a bonus lifts the day's limit above its usual one.
    void SetBonusCount(int origin, int limit);
    float ContentHeight() const;

private:
    Ref<Text> sendCountText;
    Ref<Text> friendCountText;
    Ref<Text> bonusCountText;
    Ref<RectTransform> headerRectTransform;
};

} // namespace Verant::Pomlet
