#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/AtlasGroup.h"
#include "engine/render/Bitmap.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {

class SpriteSource;
class Texture;
class TextureRegion;

/// The margins of a sprite that keep their size when it is stretched, in sprite pixels.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool operator==(const SpriteBorder&) const = default;
};

/// How a sprite is placed and stretched.
struct SpriteLayout {
    /// The point that sits at the node's origin: (0, 0) is the bottom left, (1, 1) the top right.
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    float pixelsPerUnit = 100;
};

/// The three colours of a drawing that stand for others. A key with alpha 0 matches nothing.
using ColorKeys = std::array<Rgba8, 3>;
/// The colours that the keys are shown in, in their order.
using ColorTargets = std::array<Rgba8, 3>;

/// A piece of art with a size, a pivot and a border. Small sprites share atlas pages, so they are drawn together.
/// Nothing is rasterised until the sprite is first drawn.
class Sprite final : public Asset {
public:
    Sprite(std::unique_ptr<SpriteSource> source, Vec2 size, const SpriteLayout& layout);
    ~Sprite() override;

    /// A sprite in the shared atlas: a glyph, an emoji, a decoded file.
    static Ref<Sprite> FromBitmap(Bitmap bitmap, const SpriteLayout& layout = {});
    /// A sprite that shows the whole of a texture.
    static Ref<Sprite> FromTexture(Ref<Texture> texture, const SpriteLayout& layout = {});
    /// A sprite from one SVG document. Throws `Error` when it is malformed.
    static Ref<Sprite> FromSvg(std::string_view text);

    /// The size in sprite pixels, which are canvas units in the interface.
    Vec2 Size() const { return size; }
    Vec2 Pivot() const { return layout.pivot; }
    const SpriteBorder& Border() const { return layout.border; }
    float PixelsPerUnit() const { return layout.pixelsPerUnit; }
    /// The rectangle that it covers around its pivot, in world units.
    Rect Bounds() const { return bounds; }

    /// The picture at `scale` pixels for each sprite pixel.
    Bitmap Rasterize(float scale = 1) const;

    /// The pixels that art is rasterised at for each sprite pixel: those of the window that it is first drawn in.
    static float RasterDensity();

    /// Where the picture is on the graphics card, placed among the group's pictures when the group first asks for it:
    /// a picture drawn both in the interface and in a scene, such as a glyph, lies on a page of each. For the renderer
    /// only.
    TextureRegion& Region(AtlasGroup group = AtlasGroup::Scene);
    /// The same for the picture split into what the keys leave and, half a page to the right, each key's share.
    TextureRegion& KeyedRegion(const ColorKeys& keys, AtlasGroup group = AtlasGroup::Scene);
    /// A plain copy of the picture with its keys shown in `targets`, as the key-colour shader shows them, placed among
    /// the group's plain pictures. Whoever draws with the same colours shares it, and it goes with the last of them.
    Ref<TextureRegion> RecoloredRegion(const ColorKeys& keys, const ColorTargets& targets,
                                       AtlasGroup group = AtlasGroup::Scene);
    /// Lets go of every sprite's places in the atlas, and the atlas starts its pages over, as when memory runs low: a
    /// sprite drawn once keeps its place otherwise for as long as it lives, as a rig's art does for each pose that it
    /// ever showed. Each is placed again when it is next drawn, in the order drawn, so that what is drawn then lies
    /// packed as on a first start, whichever pictures came and went before and wherever they left room. Let go of the
    /// renderers' copies first (`ArtRenderer::ReleaseCopies`), which hold places of their own.
    static void ReleaseRegions();
    /// Calls `visit` with each place in the atlas that the sprite holds or shares out, and what it keeps there: its
    /// "plain" picture, one "keyed" by colours, or a "recoloured" copy. For telling what the atlas holds and for whom.
    void ForEachPlace(FunctionRef<void(const TextureRegion& region, std::string_view what)> visit) const;

private:
    /// What the keys split the picture into: what they leave, with the keys in black, and each key's share in one
    /// channel.
    using KeyPlanes = std::array<Bitmap, 2>;

    struct Keyed {
        ColorKeys keys;
        AtlasGroup group;
        Ref<TextureRegion> region;
    };
    struct Recolored {
        ColorKeys keys;
        ColorTargets targets;
        AtlasGroup group;
        Weak<TextureRegion> region;
    };
    /// Held for a frame after they were last asked for, so that the copies made together are made from one split.
    struct SplitBy {
        ColorKeys keys;
        std::weak_ptr<const KeyPlanes> planes;
    };

    std::shared_ptr<const KeyPlanes> PlanesOf(const ColorKeys& keys);
    /// Lists it among the sprites with places, for `ReleaseRegions`.
    void NotePlaced();

    std::unique_ptr<SpriteSource> source;
    Vec2 size;
    SpriteLayout layout;
    Rect bounds;
    std::array<Ref<TextureRegion>, 2> regions;
    std::vector<Keyed> keyedRegions;
    std::vector<Recolored> recoloredRegions;
    std::vector<SplitBy> splits;
    bool isListed = false;
};

} // namespace Engine
