#pragma once

#include "app/Prelude.h"
#include "engine/ui/controls/InputField.h"
#include "framework/text/NativeInputField.h"

namespace Verant::Pomlet {

/// A text field that tells its screen when it is tapped (true) and when it loses the focus (false), so that the
/// screen can make room for the keyboard.
class Q7InputField : public InputField {
public:
    void OnPointerClick(PointerEvent& event) override;

    Signal<bool> onSelect;

protected:
    void OnDeselect() override;
};

/// The same for a natively drawn field.
class PomletNativeInputField : public Trellis::NativeInputField {
public:
    void OnPointerClick(PointerEvent& event) override;

    Signal<bool> onSelect;

protected:
    void OnDeselect() override;
};

} // namespace Verant::Pomlet
