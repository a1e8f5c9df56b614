#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

/// Something that a canvas draws in a rectangle: a panel, a picture, a text. Parents are drawn before their children.
/// A subclass that overrides `OnEnable`, `OnDisable` or `Describe` calls this class's too.
class Graphic : public UiComponent {
public:
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value);
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { SetColor(color.WithAlpha(alpha)); }

    const Ref<Material>& GetMaterial() const { return material; }
    void SetMaterial(Ref<Material> value)
    {
        material = std::move(value);
        MarkChanged();
    }

    /// Whether a touch on its rectangle stops here instead of reaching what is behind.
    bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    /// Whether it is drawn before the other graphics of its node.
    virtual bool IsBackground() const { return false; }

    /// Has `BuildMesh` called again before it is next drawn. A change of its rectangle does so by itself.
    void InvalidateMesh()
    {
        isMeshStale = true;
        MarkChanged();
    }
    /// Its up-to-date triangles.
    const UiMesh& Mesh();
    /// Adds its triangles to a list whose transform is its node's. `tint` comes from the groups and controls above.
    virtual void Draw(DrawList& list, Rgba8 tint);
    /// Whether it draws the same while nothing marks its node changed, so that a canvas may take what it recorded of
    /// it again. One that draws by the clock, as a blinking caret does, is not.
    virtual bool IsSteady() const { return true; }

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { InvalidateSize(); }

protected:
    /// Fills an empty mesh, in its own colour.
    virtual void BuildMesh(UiMesh&) {}
    /// Says that both its look and its natural size have changed.
    void InvalidateSize();

    void OnEnable() override { InvalidateMesh(); }
    void OnDisable() override { InvalidateMesh(); }

private:
    friend class CanvasContents;

    Color color;
    Ref<Material> material;
    bool raycastTarget = true;

    UiMesh mesh;
    Rect meshBounds;
    Rect builtFor;
    Insets builtWithPadding;
    bool isMeshStale = true;
};

/// A graphic that draws nothing and is only there to be touched.
class TouchArea : public Graphic {};

} // namespace Engine
