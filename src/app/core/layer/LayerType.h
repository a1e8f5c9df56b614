#pragma once

namespace Verant::Pomlet {

/// The canvases. A higher one is drawn in front and gets the back key first.
enum class LayerType {
    Scene = 0,    ///< Drawn through a scene's camera and removed with the scene. It never gets the back key.
    Back = 10,    ///< The headers, footers and menus of the main screens.
    Middle = 20,  ///< Most feature screens and their popups.
    Front = 30,   ///< What is shown over feature screens: web views, notices, settings, toasts.
    Curtain = 40, ///< The scene curtain, the progress screen and the connecting indicator.
    System = 50,  ///< Popups that name no canvas, error popups among them.
    Effect = 60,  ///< The touch effect.
    Debug = 100,  ///< Only there when the debug tools are on.
};

/// The canvas's sorting order.
constexpr int ToOrder(LayerType layer)
{
    return static_cast<int>(layer);
}

} // namespace Verant::Pomlet
