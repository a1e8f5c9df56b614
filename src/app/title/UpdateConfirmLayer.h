#pragma once

#include "app/core/layer/ScalePopupLayer.h"

namespace Verant::Pomlet {

class Q7Button;

/// Asks the player to update the game when the server no longer takes this version. It can be left only through its
/// buttons.
class UpdateConfirmLayer final : public ScalePopupLayer {
public:
    /// `onSelect` is told whether the player chose to update; `onHelpButton` shows why.
    void Setup(Callback<void(bool)> onSelect, Callback<> onHelpButton);
    /// Reports the choice, then closes.
    void Select(bool update);

    void Describe(Fields& fields) override;

protected:
    bool IgnoreCurtainBack() const override { return true; }
    void OnBack(BackReason) override {}
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> confirmButton;
    Ref<Q7Button> helpButton;
    Callback<void(bool)> onSelect;
    Callback<> onHelpButton;
};

} // namespace Verant::Pomlet
