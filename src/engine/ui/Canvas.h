#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace Engine {

class CanvasContents;

enum class RenderMode {
    Overlay, ///< Over every camera. World units are the screen's pixels.
    Camera,  ///< Fills the view of its camera, at the plane distance. Without a camera it is an overlay.
    World,   ///< Stands in the world like a sprite, with the size of its rectangle and the scale of its node.
};

/// Lays out, draws and takes touches for the rectangles below it. Its sorting order governs both what covers what and
/// what is touched first. A canvas below another has its own order, and the rest from the one at the top.
class Canvas final : public Renderer {
public:
    Canvas();
    ~Canvas() override;

    /// A new node with an overlay canvas.
    static Ref<Canvas> Create(std::string name, int sortingOrder = 0, const Ref<Node>& parent = nullptr);

    RectTransform& Rectangle() const
    {
        if (!rectangle.Get())
            rectangle = RectTransform::Of(GetNode());
        return *rectangle;
    }
    /// The topmost canvas on this node or above.
    const Canvas& Root() const;

    RenderMode GetRenderMode() const { return Root().renderMode; }
    void SetRenderMode(RenderMode mode);
    /// The camera through which it is seen and touched: none for an overlay, by default the main one in the world.
    Ref<Camera> GetCamera() const;
    void SetCamera(const Ref<Camera>& value);
    void SetPlaneDistance(float distance);
    /// The area, in canvas units, that is scaled to just fit the screen.
    void SetReferenceSize(Vec2 size);
    /// Screen pixels for each canvas unit.
    float ScaleFactor() const;
    /// While false, a canvas below another is drawn and touched as part of that one.
    bool OverridesSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value)
    {
        if (std::exchange(overrideSorting, value) != value)
            MarkChanged();
    }
    /// Whether it is an entry of the sorted list, not a part of the canvas above.
    bool SortsItself() const { return overrideSorting || &Root() == this; }

    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;

    /// The enabled canvases.
    static const std::vector<Canvas*>& All();
    /// Brings the layout of every canvas up to date. The layout phase of each frame does so too.
    static void UpdateAll();

    void Draw(DrawList& list) override;
    bool IsOverlay() const override { return GetRenderMode() != RenderMode::World && !Root().HasOwnCamera(); }
    bool IsSeenBy(const Camera& viewer) const override;
    void Describe(Fields& fields) override;

private:
    void OnAttached() override { Rectangle(); }
    void OnEnable() override;
    void OnDisable() override;

    bool HasOwnCamera() const { return renderMode != RenderMode::Overlay && camera; }
    void FitToScreen();

    RenderMode renderMode = RenderMode::Overlay;
    Weak<Camera> camera;
    float planeDistance = 1;
    Vec2 referenceSize = Screen::Size();
    bool overrideSorting = true;
    std::unique_ptr<CanvasContents> contents;
    mutable Ref<RectTransform> rectangle;
    /// What an overlay canvas was last fitted to, and the transform it took: while neither the screen nor the node
    /// above has changed and nobody has moved it, fitting it again each frame would give the same.
    struct Fitted {
        Vec2 pixels;
        Vec2 referenceSize;
        Matrix above;
        Vec2 size;
        Vec3 scale;
        Vec3Precise position;
    };
    std::optional<Fitted> fitted;
    /// `Root` as it was found while the hierarchy stood at `rootVersion`: the drawing asks for it several times a
    /// frame, and the search above looks at every component on the way.
    mutable const Canvas* root = nullptr;
    mutable std::optional<std::uint64_t> rootVersion;
};

} // namespace Engine
