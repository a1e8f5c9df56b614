#pragma once

#include "engine/render/Material.h"
#include "engine/render/Recolor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureRegion.h"

#include <vector>

namespace Engine {

struct Paint;

/// What the renderers of world art share: a sprite, a colour, a material, key colours and extra layers.
class ArtRenderer : public Renderer {
public:
    const Ref<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(Ref<Sprite> value) { sprite = std::move(value); }

    /// Multiplies everything that it draws.
    Color GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    void SetAlpha(float alpha) { color.a = alpha; }

    /// Empty for the plain look.
    const Ref<Material>& GetMaterial() const { return material; }
    void SetMaterial(Ref<Material> value) { material = std::move(value); }

    /// Its own key colours, tint and stone look, to be changed in place. While they do more than multiply, they are
    /// drawn with in place of the material.
    Recolor& Recoloring() { return recolor; }
    const Recolor& Recoloring() const { return recolor; }

    /// Further sprites that are drawn over the first, in order, placed and recoloured in the same way; but on these
    /// the last of equal keys holds.
    const std::vector<Ref<Sprite>>& Layers() const { return layers; }
    void SetLayers(std::vector<Ref<Sprite>> value) { layers = std::move(value); }
    /// The index runs from 0 to 31. At first all layers are shown.
    bool IsLayerShown(std::size_t index) const { return (shownLayers >> index & 1) != 0; }
    void ShowLayer(std::size_t index, bool shown);

    void Draw(DrawList& list) final;
    void Describe(Fields& fields) override;

    /// Whether key colours that only recolour are drawn from plain copies of the art in those colours, as by default,
    /// rather than through the key-colour shader. The pictures are the same within a step a channel.
    static void SetRecoloringByCopies(bool value);
    /// Lets go of every renderer's copies, as when memory runs low: a renderer holds its last copies until it draws
    /// again, which for a part that only one clip shows may be never, and those it draws are placed anew with the
    /// rest of the atlas (`Sprite::ReleaseRegions`). Each is made again when it is next drawn.
    static void ReleaseCopies();

protected:
    /// Adds the triangles for `paint.sprite`, which is the sprite or a layer, and may be null.
    virtual void DrawShape(DrawList& list, const Paint& paint) = 0;

private:
    /// A plain copy of a sprite or a layer in the renderer's key colours.
    struct Copy {
        Ref<Sprite> sprite;
        Ref<TextureRegion> region;
    };

    void DrawLayers(DrawList& list, Paint paint);
    /// Draws the sprite and the layers from copies in its key colours.
    void DrawCopies(DrawList& list);
    /// The copy for the sprite (index 0) or a layer, made if it is not there.
    TextureRegion* CopyOf(std::size_t index, const Ref<Sprite>& art, bool isLayer);

    // In the order that drawing reads them.
    Ref<Sprite> sprite;
    Color color;
    Ref<Material> material;
    std::vector<Ref<Sprite>> layers;
    std::uint32_t shownLayers = ~0u;
    Recolor recolor;
    /// The colours and atlas group that `copies` were made for, and the copies, while it draws from them.
    ColorKeys copiedKeys{};
    ColorTargets copiedTargets{};
    AtlasGroup copiedGroup = AtlasGroup::Scene;
    std::vector<Copy> copies;
};

} // namespace Engine
