/*
 * Shows a load's fraction as a gliding bar and a label of megabytes done. Setup connects to the
 * progress source, each new value starts a short tween, and the tween's steps draw bar and label
 * together. Closing undoes this: it disconnects, disposes the source and stops the tween.
 */
#include "app/core/scene/ProgressLayer.h"

#include "app/core/scene/LoadProgress.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Verant::Pomlet {

namespace {

constexpr float BarSeconds = 0.1f;

/// One decimal, halves away from zero.
std::string Megabytes(double megabytes)
{
    return Format("{0:.1f}MB", std::round(megabytes * 10) / 10);
}

} // namespace

REGISTER_COMPONENT(ProgressLayer);

void ProgressLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(labelRoot, maxLabel, currentLabel, progressImage, warningMessageObject);
}

void ProgressLayer::Setup(Ref<LoadProgress> source, double totalMegabytes, bool showWarning)
{
    // Has to be set before the first ShowFill, which multiplies the fraction by it for the label.
    downloadSize = totalMegabytes;
    labelRoot->SetActive(totalMegabytes > 0);
    maxLabel->SetText("/" + Megabytes(totalMegabytes));
    // Resets the bar at once, without a tween, so the first animation starts from empty.
    ShowFill(0);
    progress = std::move(source);
    following = progress->Progress.Connect(this, &ProgressLayer::UpdateProgress);
    // What arrived before the screen opened counts too.
    UpdateProgress(progress->ProgressValue());
    warningMessageObject->SetActive(showWarning);
}

void ProgressLayer::UpdateProgress(float value)
{
    // One tween at a time may drive the bar. The new one starts from the fill now shown, so a
    // value that arrives mid-glide bends the movement instead of making it jump.
    sequence.Kill();
    sequence =
        Tweens::Value(this, progressImage->FillAmount(), value, BarSeconds, [this](float fill) { ShowFill(fill); });
}

void ProgressLayer::ShowFill(float fill)
{
    progressImage->SetFillAmount(fill);
    // In single precision, as the total is multiplied by the fraction that the bar shows.
    const float done = std::clamp(fill, 0.0f, 1.0f) * static_cast<float>(downloadSize);
    // A fill of 0.5 with a total of 12.5 gives 6.25, which rounds to "6.3MB".
    currentLabel->SetText(Megabytes(done));
}

Task<> ProgressLayer::OnClose(CloseMode mode)
{
    following.Dispose();
    // Null if the layer closes without Setup having run.
    if (progress)
        progress->Dispose();
    // The tween's callback draws through `this`, so it stops before the wait for the base class's
    // closing.
    sequence.Kill();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
