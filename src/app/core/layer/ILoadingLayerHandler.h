#pragma once

#include "app/core/layer/ILoadingIndicator.h"

namespace Verant::Pomlet {

class FadeLayer;

/// What a scene switch needs of the screens: the curtain, the connecting indicator and the scene's canvas.
class ILoadingLayerHandler : public ILoadingIndicator {
public:
    /// Closes the screens of the `Scene` canvas and removes it, if there is one.
    virtual Task<> RemoveSceneLayer() = 0;

    virtual bool ExistsCurtain() const = 0;
    /// The open curtain, or a new one.
    virtual Task<Ref<FadeLayer>> AddCurtainAsync() = 0;

    /// Whether anybody holds the connecting indicator. Toasts are dropped meanwhile.
    virtual bool AlreadyLoading() const = 0;
    /// `Normal` when there is no indicator.
    virtual LoadingType GetLoadingType() const = 0;
    /// Closes the indicator, however many hold it.
    virtual void ClearLoading() = 0;
    /// Hides the indicator for as long as the result is kept, while those who hold it go on holding and letting go of
    /// it: a screen that shows a progress of its own stands in its place meanwhile.
    virtual Hold SetAsideLoading() = 0;
};

} // namespace Verant::Pomlet
