#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;

/// The foot of the friend list's friends tab: the way to the GP presents received, with a badge of how many wait.
class FriendListFooter final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    void Setup(Callback<> onOpenReceive);
    void SetOnOpenReceive(Callback<> action) { onOpenReceive = std::move(action); }
    /// The badge shows only for a count above 0.
    void SetReceiveCount(int count);
    float ContentHeight() const;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> receiveButton;
    Ref<Node> receiveBadgeObject;
    Ref<Text> receiveBadgeText;
    Ref<RectTransform> bg;
    Callback<> onOpenReceive;
};

} // namespace Verant::Pomlet
