#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Texture;
}

namespace Verant::Pomlet {

class ILayerHandler;

/// Saves a picture into the player's photos, asking for the permission to write there first when the device wants
/// one, and offers the notices that its users show about saving. A screen carries it on its template, or adds it to a
/// node of its own; a subclass shows its own notice by overriding `OnSavePhoto`.
class PhotoSaveController : public Component {
public:
    /// Either callback may be empty.
    void Setup(ILayerHandler& layers, Callback<> onFinishSave, Callback<> onFailedSave);
    /// `name` has no extension. Returns at once: the answer comes to `OnSavePhoto`, or after the permission's.
    void SavePhoto(std::string name, Ref<Texture> picture);

protected:
    /// "success" finishes; anything else fails.
    virtual void OnSavePhoto(const std::string& result);
    /// A one-button notice on `System` with `text`, already in the player's language, as rich text.
    void OpenNotifyPopup(const std::string& text);
    void OpenFailureSavePopup();
    void OpenCameraRollPermissionSettingsPopup();

    ILayerHandler* Layers() const;
    const Callback<>& OnFinish() const { return onFinish; }
    const Callback<>& OnFailed() const { return onFailed; }

private:
    void OnSavePermission(const std::string& result);
    Task<> OpenNotify(std::string text);
    Task<> OpenSettingsQuestion();

    Weak<ILayerHandler> layerHandler;
    Callback<> onFinish;
    Callback<> onFailed;
    /// What the last `SavePhoto` asked for, kept for when the permission's answer comes.
    std::string fileName;
    Ref<Texture> image;
};

} // namespace Verant::Pomlet
