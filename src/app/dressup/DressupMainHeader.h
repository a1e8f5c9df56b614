#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

class Q7Button;

/// The top of the dressing screen: close, a change of backdrop colour, and, in the book of saved outfits, back to
/// the tab before it. The back key acts as whichever of close and back is shown.
class DressupMainHeader final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;

    Callback<> OnCloseEvent;
    Callback<> OnSwitchBGColorEvent;
    Callback<> OnBackTo;

    /// Shows back in place of close, as in the book of saved outfits.
    void SwitchButton(bool isCoordinateBook);
    void OnBack(BackReason reason) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> backButton;
    Ref<Q7Button> toHomeButton;
    Ref<Q7Button> switchBGColorButton;
};

} // namespace Verant::Pomlet
