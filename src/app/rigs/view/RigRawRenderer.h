#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"

#include <string>

namespace Engine {
class Camera;
class Node;
class RenderTexture;
} // namespace Engine

namespace Verant::Pomlet {

/// A random place far out of sight, x and y from 10 to 10010, where off-screen characters are drawn.
Vec3 OffScreenPlace();

/// Shows a live character inside a screen: its own orthographic camera, standing somewhere far out of sight, draws
/// the character into a texture that the screen puts into a raw image. The camera carries a wrapper node that holds
/// the character and is moved, scaled and animated as a whole. The avatar, creature and wandering-creature views
/// derive from it and add what their kind of rig can do. The owning screen disposes the view when it closes.
class RigRawRenderer : public Object {
public:
    /// Half the view's height in world units, and the texture's size in pixels.
    RigRawRenderer(float orthographicSize, Vec2Int textureSize, std::string wrapperName);
    ~RigRawRenderer() override;

    /// Gives the texture back, destroys the character, the wrapper and the camera. Creations still under way then
    /// destroy what they bring.
    virtual void Dispose();
    bool IsDisposed() const { return disposed; }

    const Ref<RenderTexture>& Texture() const { return texture; }
    void SetTexture(Ref<RenderTexture> value);
    /// The camera's node: the parent that factories build the character under.
    Ref<Node> CameraNode() const;
    const Ref<Camera>& RowCamera() const { return camera; }
    const Ref<Node>& Wrapper() const { return wrapper; }
    /// The character's root node; empty until the first creation completes.
    const Ref<Node>& Character() const { return character; }

    /// Camera size and wrapper position at once.
    void SetPosition(int orthographicSize, Vec2 position);
    void SetPosition(int orthographicSize, Vec3 position);
    /// Moves the character by the vector from where it stands.
    void SetPosition(Vec3 delta);
    void TweenCameraSize(float orthographicSize, float seconds);
    void TweenCameraSize(int orthographicSize, float seconds)
    {
        TweenCameraSize(static_cast<float>(orthographicSize), seconds);
    }
    /// Tweens the camera size and the wrapper position together, then calls `onFinish`.
    void TweenPosition(int orthographicSize, Vec3 position, float seconds, Callback<> onFinish);
    /// Fits the character into an area, never above 0.45 of its natural size.
    void ShrinkToRect(float width, float height);
    /// Fits the character into an area, growing it as well as shrinking it.
    void FitToRect(float width, float height);
    /// The scale that creations give the character.
    float CharacterScale() const { return characterScale; }

protected:
    /// Puts a freshly made character in place of the one shown: on the wrapper at (offset, 1), active. A character
    /// that arrives after `Dispose` is destroyed instead. Returns whether it is shown.
    bool Present(const Ref<Node>& made, Vec2 offset);
    /// The exit of the character: a squash and stretch upwards, then the wrapper is hidden.
    void PlayOutSequence();

    virtual void SetSpringBonesPaused(bool /*paused*/) {}
    virtual void SetCharacterScale(float scale) = 0;
    /// The character's box in world units.
    virtual Rect CharacterBounds() = 0;

private:
    Ref<Camera> camera;
    Ref<RenderTexture> texture;
    Ref<Node> wrapper;
    Ref<Node> character;
    float characterScale = 0.5f;
    bool disposed = false;
};

} // namespace Verant::Pomlet
