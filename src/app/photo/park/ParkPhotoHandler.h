#pragma once

#include "app/core/AbstractHandler.h"

namespace Engine {
class Texture;
}

namespace Verant::Pomlet {

class AssetHandler;
class ISoundHandler;
class ScreenCaptureLayer;

namespace Park {
class IParkUIOperator;
}

/// Takes one photo for the park's capture screen.
class IPhotoOperator {
public:
    /// Takes a shot of the screen and hands the picture, which the receiver owns, to `onCapture`.
    virtual void RequestCapture(Callback<void(Ref<Texture>)> onCapture) = 0;

protected:
    ~IPhotoOperator() = default;
};

/// Photos in the park, through the photo trick: the park's interface gives way to a capture screen with a shutter and
/// a way back, and a shot opens the confirm screen, which saves and shares it. Nobody keeps the handler: its screens
/// hold it for as long as they are open.
class ParkPhotoHandler final : public AbstractHandler, public IPhotoOperator {
public:
    /// `room` owns `parkUIOperator`, which is used only while the room lives.
    ParkPhotoHandler(IAppHandlers& handlers, ISoundHandler& soundHandler, AssetHandler& assetHandler, Object& room,
                     Park::IParkUIOperator& parkUIOperator);

    /// Opens the capture screen; returns at once.
    void OpenParkPhotoLayer();
    void RequestCapture(Callback<void(Ref<Texture>)> onCapture) override;

    /// Hides or shows the room's interface, the switch that hides it too, while the room lives.
    void ShowParkInterface(bool shown);

    ISoundHandler& Sound() const { return *soundHandler; }
    AssetHandler& Asset() const { return *assetHandler; }

private:
    Task<> Open();
    Task<> Capture();
    void Captured(Ref<Texture> picture);

    ISoundHandler* soundHandler;
    AssetHandler* assetHandler;
    Weak<Object> room;
    Park::IParkUIOperator* parkUIOperator;
    Weak<ScreenCaptureLayer> captureLayer;
    Callback<void(Ref<Texture>)> onCapture;
    /// The overlay is on its way: a shot waits for it rather than being lost.
    bool openingOverlay = false;
    /// While a shot is taken, the news toasts that it took off the screen wait.
    Hold newsHeldBack;
};

} // namespace Verant::Pomlet
