#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Callback.h"
#include "engine/core/Subscription.h"

#include <functional>

namespace Engine {
class RectTransform;
}

namespace Verant::Pomlet {
class Q7Button;
}

namespace Verant::Pomlet::Tutorial {

/// The header over the island preview, with the way back to the species; the back button and the back key wait a
/// second after the screen opens.
class TutorialPreview : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(Callback<> onBack) { this->onBack = std::move(onBack); }

protected:
    void OnCreate() override;
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    Task<> EnableBackLater();

    Ref<RectTransform> header;
    Ref<Q7Button> backButton;
    Callback<> onBack;
};

/// The bar under the set lists: its submit leads on to the names, its back opens the lists again. The back key
/// passes it by.
class TutorialCoordConfirm : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(Callback<> onSubmit, Callback<> onBack);
    /// From now on, while `covered` says so (asked every frame), the bar's buttons are off and look it: the lists open
    /// over the bar take every tap until they close.
    void OffWhile(std::function<bool()> covered);

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    bool IgnoreBack() const override { return true; }
    void OnCreate() override;
    Task<> OnOpen() override;

private:
    Ref<RectTransform> bg;
    Ref<Q7Button> submitButton;
    Ref<Q7Button> backButton;
    Callback<> onSubmit;
    Callback<> onBack;
    Subscription coveredWatch;
};

} // namespace Verant::Pomlet::Tutorial
