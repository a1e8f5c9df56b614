#pragma once

#include "app/core/layer/ScalePopupLayer.h"

#include <string>

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;

/// Asks before a saved outfit or island layout is deleted, showing its picture. It only confirms: the caller deletes.
class CoordDeletePopup final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;
    /// Shows the picture at that address; yes runs `onSelect`, then the popup closes.
    void Setup(const std::string& thumbUrl, Callback<> onSelect);

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> yesButton;
    Ref<Q7Button> noButton;
    Ref<Q7RawImage> thumb;
    Callback<> onSelect;
};

} // namespace Verant::Pomlet
