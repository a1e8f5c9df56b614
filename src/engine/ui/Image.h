#pragma once

#include "engine/ui/Picture.h"

namespace Engine {

/// Which part of an image shows while its fill amount is below 1.
enum class FillMethod {
    Horizontal, ///< From the left.
    Vertical,   ///< From the bottom.
    Radial,     ///< Clockwise from the top.
};

/// Shows a sprite, and nothing while it has none. A sprite with a border is sliced: it is a background that stretches
/// to the whole rectangle while its corners keep their size.
class Image : public Picture {
public:
    const Ref<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(Ref<Sprite> value);

    /// How much of it shows, from 0 to 1.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);
    void SetFillMethod(FillMethod method);

    bool IsBackground() const override { return IsSliced(); }
    void Describe(Fields& fields) override;

protected:
    Vec2 NativeSize() const override;
    void BuildMesh(UiMesh& mesh) override;

private:
    bool IsSliced() const;
    void AddSlices(UiMesh& mesh) const;
    void AddSector(UiMesh& mesh) const;
    Rect FilledPart(const Rect& area) const;

    Ref<Sprite> sprite;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillReversed = false;
};

} // namespace Engine
