#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/scene/VisitType.h"
#include "engine/core/Subscription.h"

#include <map>

namespace Verant::Pomlet {

class Q7Button;

/// The footer of a visited island: back home, the three ways on to a next island (random, a friend's, a return visit)
/// with the kind of the current visit in the middle, and the visitor and friend lists.
class PotVisitFooter final : public AbstractSubLayer {
public:
    enum class ButtonAlign { Left = 0, Right = 1, Center = 2 };

    void Describe(Fields& fields) override;
    void Setup(Callback<> onBack, Callback<void(Pot::VisitType)> onNext, Callback<> onVisitor, Callback<> onFriendList,
               Pot::VisitType visitType);
    void SetButtonAlign(Node& buttonParent, ButtonAlign align);
    void SetAllDisabled();
    void EnableBackButton(bool enable);
    /// Where the back button stands on the screen, for the tutorial's arrow.
    Vec2 BackButtonPosition() const;

protected:
    Task<> OnOpen() override;
    bool IgnoreBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void RecordSlots();
    /// The button of the current kind hops once, to say that it goes on the same way.
    void HopLater(Ref<Q7Button> button);
    std::vector<Ref<Q7Button>> Buttons() const;

    /// The footer's paper and its shadow, which reach down under a phone's rounded corners.
    Ref<RectTransform> bg;
    Ref<RectTransform> shadow;
    Ref<Q7Button> backButton;
    Ref<Q7Button> careFreeButton;
    Ref<Q7Button> friendButton;
    Ref<Q7Button> returnGiftButton;
    Ref<Q7Button> visitorButton;
    Ref<Q7Button> friendListButton;
    Callback<> onBack;
    Callback<void(Pot::VisitType)> onNext;
    Callback<> onVisitor;
    Callback<> onFriendList;
    std::map<ButtonAlign, Vec2> defaultPos;
    /// The little hop of the button of this visit's kind, a moment after the footer is set up.
    ScopedSubscription hopTimer;
};

} // namespace Verant::Pomlet
