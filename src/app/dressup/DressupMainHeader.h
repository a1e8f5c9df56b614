#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

class Q7Button;

/// The top of the dressing screen: close, a change of backdrop colour, and, in the book of saved outfits, back to
/// the tab before it. The back key acts as whichever of close and back is shown.
class DressupMainHeader final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;

    Callback<> onClose;
    Callback<> onSwitchBackground;
    Callback<> onReturnCategory;

    /// Shows back in place of close, as in the book of saved outfits.
    void ShowBackButton(bool show);
    void OnBack(BackReason reason) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> backButton;
    Ref<Q7Button> bgColorButton;
};

} // namespace Verant::Pomlet
