#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

class Q7Button;

/// The menu behind a profile's "more" button: friend points and ending a friendship for a friend, blocking or
/// unblocking, and reporting. It reports each choice and stays open; the handler closes it.
class ProfileOptionLayer final : public AbstractSubLayer {
public:
    struct Callbacks {
        Callback<> onFriendPointRequest;
        Callback<> onFriendDeleteRequest;
        Callback<> onBlockRequest;
        Callback<> onUnblockRequest;
        Callback<> openReport;
    };

    void Setup(bool isFriend, bool isBlocking, bool isReport, Callbacks callbacks);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<RectTransform> bg;
    Ref<Q7Button> friendPointButton;
    Ref<Q7Button> friendDeleteButton;
    Ref<Q7Button> blockButton;
    Ref<Q7Button> unblockButton;
    Ref<Q7Button> backButton;
    Ref<Q7Button> reportButton;
    Callbacks callbacks;
};

} // namespace Verant::Pomlet
