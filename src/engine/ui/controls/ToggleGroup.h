#pragma once

#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {

class Toggle;

/// Keeps at most one of its toggles on: those below its node, and those that name it. Any element gets one by using
/// its field: `<Row allowSwitchOff="false">`.
class ToggleGroup : public UiComponent {
public:
    /// Whether the toggle that is on may be turned off without another going on.
    bool AllowsSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    /// Its toggles, hidden ones too, in the order of the hierarchy.
    std::vector<Ref<Toggle>> Toggles() const;
    /// The first that is on.
    Ref<Toggle> ActiveToggle() const;
    /// Turns them all off, with events, whether switching off is allowed or not.
    void SetAllOff();

    void Describe(Fields& fields) override;

private:
    friend class Toggle;

    void Enlist(Toggle& toggle);

    bool allowSwitchOff = false;
    /// The toggles that have named it; they may be anywhere.
    std::vector<Weak<Toggle>> enlisted;
};

} // namespace Engine
