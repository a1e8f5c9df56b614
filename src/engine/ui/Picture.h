#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutContent.h"

namespace Engine {

/// How a picture meets a rectangle of another shape.
enum class Scaling {
    Contain, ///< All of it shows, centred.
    Cover,   ///< It fills the rectangle and is cropped.
    Stretch, ///< It fills the rectangle and is distorted.
};

/// What images of sprites and of textures share. Its natural size is the picture's; given only a width or only a
/// height, it keeps the picture's shape.
class Picture : public Graphic, public LayoutContent {
public:
    void SetScaling(Scaling value);
    /// Rounds the picture's corners.
    void SetCornerRadius(float radius);
    /// Fixes its rectangle at the size of the picture, if there is one.
    void SetNativeSize();

    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    bool ResistsStretching() const override { return !IsBackground(); }

    void Describe(Fields& fields) override;

protected:
    /// Zero without a picture.
    virtual Vec2 NativeSize() const = 0;

    /// The rectangle that the whole picture takes; with `Scaling::Cover` it is larger than what shows.
    Rect PictureArea() const;
    /// The part of `PictureArea` that lies in the node's rectangle.
    Rect ShownArea() const;
    /// Adds the part `shown` of a picture whose part `uv` lies over `PictureArea`.
    void AddPart(UiMesh& mesh, const Rect& shown, const Rect& uv = UiMesh::WholePicture) const;

private:
    Scaling scaling = Scaling::Contain;
    float cornerRadius = 0;
};

} // namespace Engine
