#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/animation/Tween.h"
#include "engine/core/Subscription.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class LoadProgress;

/// The download screen: a bar that fills as the bundles come, with the megabytes done and in all. It swallows the back
/// key. Open it on `Curtain`, set it up, and close it when the download has ended or failed.
class ProgressLayer : public AbstractSubLayer {
public:
    /// Follows `source`, which it disposes when it closes. A total of 0 hides the sizes.
    void Setup(Ref<LoadProgress> source, double totalMegabytes, bool showWarning);
    /// Moves the bar to a fraction from 0 to 1.
    void UpdateProgress(float value);

    void Describe(Fields& fields) override;

protected:
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason) override {}

private:
    void ShowFill(float fill);

    Ref<Node> labelRoot;
    Ref<Text> maxLabel;
    Ref<Text> currentLabel;
    Ref<Image> progressImage;
    Ref<Node> warningMessageObject;

    Ref<LoadProgress> progress;
    ScopedSubscription following;
    Tween sequence;
    double downloadSize = 0;
};

} // namespace Verant::Pomlet
