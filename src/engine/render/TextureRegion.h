#pragma once

#include "engine/render/Texture.h"

namespace Engine {

/// The part of a texture that holds one picture.
class TextureRegion : public Object {
public:
    TextureRegion(Ref<Texture> texture, const Rect& uv) : texture(std::move(texture)), uv(uv) {}

    Texture& GetTexture() const { return *texture.Get(); }
    /// The picture's place, with the whole texture running from 0 to 1.
    const Rect& Uv() const { return uv; }

private:
    Ref<Texture> texture;
    Rect uv;
};

} // namespace Engine
