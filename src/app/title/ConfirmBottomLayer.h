#pragma once

#include "app/core/layer/BottomSheetLayer.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// A question of the title's settings on a sheet that slides up from the bottom, such as whether to clear the caches.
/// The sheet only asks: whoever opened it decides what OK does, and closes it where its flow needs.
class ConfirmBottomLayer : public BottomSheetLayer {
public:
    /// Adds what OK does; earlier actions stay.
    void Setup(Callback<> onOk);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

    Q7Button& OkButton() const { return *okButton; }

private:
    Ref<RectTransform> background;
    Ref<Q7Button> okButton;
    Ref<Q7Button> closeButton;
};

/// The sheet that tells how much the missing data weighs before it is downloaded, or that nothing is missing.
class AssetDownloadConfirmLayer final : public ConfirmBottomLayer {
public:
    /// `size` in megabytes; `enable` when there is something to download. `disable` is the second button's action,
    /// shown only when there is nothing to download.
    void Setup(double size, bool enable, Callback<> ok, Callback<> disable);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Text> sizeText;
    Ref<Q7Button> disableButton;
    Callback<> disable;
};

} // namespace Verant::Pomlet
