#pragma once

#include "app/core/scene/AbstractScene.h"
#include "engine/render/Bitmap.h"

namespace Engine {
class Camera;
class RenderTexture;
} // namespace Engine

namespace Verant::Pomlet {

/// The thumbnail editor: a stage on which an item's picture is framed over the backgrounds of the shops, with a grid,
/// a mask and a shadow over it, drawn by a camera into a texture. Its tools are the two components below; it is
/// reached from the item thumbnail scene's debug entries.
class ThumbnailEditor final : public AbstractScene {
public:
    /// What a camera drew over opaque black, with straight alpha: the stored alpha is the transparency, and the colours
    /// were multiplied by the opacity. A pixel that is wholly transparent keeps its colours.
    static Bitmap RevTextureAlpha(RenderTexture& texture);
    /// The same on pixels already read.
    static void RevTextureAlpha(Bitmap& picture);

    void Describe(Fields& fields) override;
    void OpenDebugDialog(DebugDialog& dialog) override;
    void CloseDebugDialog(DebugDialog& dialog) override;

private:
    Weak<DebugDialog> mainDebug;
};

/// The editor's backgrounds and overlays, each shown or hidden on its own.
class ThumbnailEditorGrid final : public Component {
public:
    enum class BackgroundType { None = 0, Normal = 1, YamiShop = 2, Vox = 3 };

    void Describe(Fields& fields) override;

    /// Shows the background of that kind alone; an unknown kind changes nothing.
    void SetBackground(BackgroundType type);
    void EnableGrid(bool enable);
    void EnableMask(bool enable);
    void EnableShadow(bool enable);
    bool IsActiveShadow() const;

protected:
    void OnCreate() override;

private:
    Ref<Node> gridSprite;
    Ref<Node> background;
    Ref<Node> yamiBackground;
    Ref<Node> voxBackground;
    Ref<Node> maskSprite;
    Ref<Node> shadowSprite;
};

/// Holds the camera that draws the editor's stage into a texture.
class ScreenshotEditor final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    Ref<Camera> renderTextureCamera;
};

} // namespace Verant::Pomlet
