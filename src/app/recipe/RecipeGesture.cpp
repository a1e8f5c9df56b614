/*
 * Connects up to three optional gesture recognisers to the component's own signals on creation,
 * passing taps and flicks on unchanged and reducing each two-finger transform step to a single
 * number.
 */
#include "app/recipe/RecipeGesture.h"

#include "engine/scene/Fields.h"
#include "engine/ui/input/FlickGesture.h"
#include "engine/ui/input/TapGesture.h"
#include "engine/ui/input/TransformGesture.h"

namespace Verant::Pomlet {

namespace {

constexpr int PinchPointers = 2;

} // namespace

REGISTER_COMPONENT(RecipeGesture);

void RecipeGesture::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    OPTIONAL_FIELDS(tapGesture, transformGesture, flickGesture);
}

void RecipeGesture::OnCreate()
{
    UiComponent::OnCreate();
    if (tapGesture)
        tapGesture->onTapped.Connect(this, [this](Vec2 screen) { OnTapped.Emit(screen); });
    if (transformGesture)
        transformGesture->onTransformed.Connect(this, [this](const TransformStep& step) { OnStateChanged(step); });
    if (flickGesture)
        flickGesture->onFlicked.Connect(this, [this](Vec2 screen, Vec2 vector) { OnFlicked.Emit(screen, vector); });
}

void RecipeGesture::OnStateChanged(const TransformStep& step)
{
    // Opposite movements cancel out: with two pointers a step of (3, -1) emits 2 and a step of (2,
    // -2) emits 0. Any other pointer count emits nothing.
    if (step.screenDelta != Vec2(0) && step.pointerCount == PinchPointers)
        OnPinch.Emit(step.screenDelta.x + step.screenDelta.y);
}

} // namespace Verant::Pomlet
