#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class RectTransform;
}

namespace Verant::Pomlet::Tutorial {

/// An invisible screen whose clear curtain swallows every touch behind it while a lesson must not be interrupted.
/// Screens opened after it stay touchable; the back key passes it by.
class TutorialBlocker : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    bool UseCurtain() const override { return true; }
    Color CurtainColor() const override { return Color::Clear(); }
    Task<> OnOpen() override;
    void OnBack(BackReason) override {}

private:
    Ref<RectTransform> bg;
};

} // namespace Verant::Pomlet::Tutorial
