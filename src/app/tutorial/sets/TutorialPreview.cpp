/*
 * Runs two layers that report taps through callbacks their owner hands to Setup. The first holds
 * its back button off for a moment after opening, and its back key obeys that button's state. The
 * second can have both buttons switched by a condition that OffWhile keeps watching.
 */
#include "app/tutorial/sets/TutorialPreview.h"

#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/async/Wait.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialPreview);
REGISTER_COMPONENT(TutorialCoordConfirm);

namespace {

constexpr double BackDelaySeconds = 1.0;

} // namespace

void TutorialPreview::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(header, backButton);
}

void TutorialPreview::OnCreate()
{
    AbstractSubLayer::OnCreate();
    backButton->OnClick(this, [this] {
        if (onBack)
            onBack();
        Close();
    });
}

Task<> TutorialPreview::OnOpen()
{
    SafeAreaExpansionTop(*header);
    SetSwitchedOn(*backButton, false);
    // Not awaited, so the delay runs alongside the opening transition instead of starting after
    // it. The button is switched off first, which also blocks the back key from the start.
    EnableBackLater().Forget();
    co_await AbstractSubLayer::OnOpen();
}

Task<> TutorialPreview::EnableBackLater()
{
    co_await Delay(BackDelaySeconds, Lifetime());
    SetSwitchedOn(*backButton, true);
}

void TutorialPreview::OnBack(BackReason reason)
{
    // A back key pressed 0.4 seconds into the delay is dropped: neither the callback nor the base
    // class hears of it.
    if (reason != BackReason::BackKey || !backButton->IsInteractable())
        return;
    if (onBack)
        onBack();
    AbstractSubLayer::OnBack(reason);
}

void TutorialCoordConfirm::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, submitButton, backButton);
}

void TutorialCoordConfirm::Setup(Callback<> onSubmit, Callback<> onBack)
{
    this->onSubmit = std::move(onSubmit);
    this->onBack = std::move(onBack);
}

void TutorialCoordConfirm::OnCreate()
{
    AbstractSubLayer::OnCreate();
    submitButton->OnClick(this, [this] {
        if (onSubmit)
            onSubmit();
        // Submitting closes the bar even when no callback was set.
        Close();
    });
    // The bar stays under the lists that its back button opens again.
    backButton->OnClick(this, [this] {
        if (onBack)
            onBack();
    });
}

void TutorialCoordConfirm::OffWhile(std::function<bool()> covered)
{
    // Ends the watch of an earlier call first, so that two conditions never switch the same
    // buttons against each other.
    coveredWatch.Dispose();
    coveredWatch = Streams::Watch(std::move(covered)).Subscribe(this, [this](bool off) {
        SetSwitchedOn(*submitButton, !off);
        SetSwitchedOn(*backButton, !off);
    });
}

Task<> TutorialCoordConfirm::OnOpen()
{
    SafeAreaExpansionBottom(*bg);
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet::Tutorial
