#pragma once

namespace Verant::Pomlet::Park {

/// Shows and hides a park room's interface; the toggle that hides it passes false for its own flag. The room
/// implements it, and the photo mode that the room opens hides the interface through it.
class IParkUIOperator {
public:
    virtual void Show(bool isShowToggle) = 0;
    virtual void Hide(bool isHideToggle) = 0;

protected:
    ~IParkUIOperator() = default;
};

} // namespace Verant::Pomlet::Park
