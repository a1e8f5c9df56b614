#pragma once

#include "engine/ui/Picture.h"

namespace Engine {

/// Shows a whole texture, such as a download or a camera's picture, and nothing while it has none.
class RawImage : public Picture {
public:
    const Ref<Texture>& GetTexture() const { return texture; }
    void SetTexture(Ref<Texture> value);

    /// The part of the texture that is the picture, in fractions from its bottom left.
    const Rect& UvRect() const { return uvRect; }
    void SetUvRect(const Rect& value);

    void Describe(Fields& fields) override;

protected:
    Vec2 NativeSize() const override;
    void BuildMesh(UiMesh& mesh) override;

private:
    Ref<Texture> texture;
    Rect uvRect = UiMesh::WholePicture;
};

} // namespace Engine
