#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {

class RenderTexture;

/// What a camera does with the picture that is already in its target.
enum class CameraClear { SolidColor, Nothing };

/// A set of node layers. In a template it is their names: `cullingMask="Default Effects"`.
struct LayerMask {
    std::uint32_t bits = ~0u;

    /// The layers with these names, separated by spaces.
    static LayerMask Of(std::string_view names);
    bool Contains(int layer) const { return (bits >> layer & 1) != 0; }
};

void ParseField(std::string_view text, LayerMask& mask);

/// An orthographic view along +z from its node, drawn every frame to the screen or to a texture.
/// The node's scale has no effect on the view.
class Camera final : public Component {
public:
    /// The first enabled camera that is marked `main`, or none.
    static Ref<Camera> Main();
    bool IsMain() const { return main; }
    void SetMain(bool value) { main = value; }

    /// Half the height of the view, in world units.
    float Size() const { return size; }
    void SetSize(float value) { size = value; }
    /// The width of the target over its height.
    float Aspect() const;
    /// The size of the target: the texture's, or the logical screen's.
    Vec2 PixelSize() const;

    /// It sees what lies from `nearPlane` to `farPlane` in front of it, both included.
    void SetPlanes(float nearDistance, float farDistance);
    float NearPlane() const { return nearPlane; }
    float FarPlane() const { return farPlane; }

    CameraClear Clear() const { return clear; }
    void SetClear(CameraClear value) { clear = value; }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const Color& value) { backgroundColor = value; }

    /// The node layers that it sees; at first all.
    LayerMask CullingMask() const { return cullingMask; }
    void SetCullingMask(LayerMask value) { cullingMask = value; }
    /// Cameras draw in rising order.
    int Order() const { return order; }
    void SetOrder(int value) { order = value; }

    /// The texture that it draws into; with none it draws to the screen.
    const Ref<RenderTexture>& Target() const { return target; }
    void SetTarget(Ref<RenderTexture> value);

    /// The target's pixels, from its bottom left; z becomes the distance in front of the camera.
    Vec3 WorldToScreen(Vec3 world) const;
    /// The inverse of `WorldToScreen`.
    Vec3 ScreenToWorld(Vec3 screen) const;
    Vec3 ScreenToWorld(Vec2 screen) const { return ScreenToWorld(Vec3(screen, 0)); }
    /// The box around the view, in world space.
    Rect VisibleArea() const;
    /// The matrix behind `WorldToScreen`.
    Matrix PixelsFromWorld() const;
    /// Whether a world z lies between its planes.
    bool SeesDepth(double worldZ) const;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool main = false;
    float size = 5;
    float nearPlane = -1;
    float farPlane = 1000;
    CameraClear clear = CameraClear::SolidColor;
    Color backgroundColor{1, 1, 1, 1};
    LayerMask cullingMask;
    int order = 0;
    Ref<RenderTexture> target;
};

} // namespace Engine
