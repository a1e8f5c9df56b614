#pragma once

#include "app/ui/system/HideUIToggleLayer.h"
#include "engine/core/Subscription.h"

namespace Verant::Pomlet::Park {

class IParkUIOperator;

/// The switch that hides the whole park interface, to look at the room or take a picture. After a fade it waits a
/// little longer before the next.
class ParkHideUIToggleLayer final : public HideUIToggleLayer {
public:
    static constexpr float FadeWaitTimeLong = 2.0f;

    /// From now on, switching hides and shows the interface through `parkUIOperator`.
    void Init(IParkUIOperator& parkUIOperator);

protected:
    float WaitAfterFade() const override { return FadeWaitTimeLong; }

private:
    ScopedSubscription visibility;
};

} // namespace Verant::Pomlet::Park
