#pragma once

#include "app/Prelude.h"
#include "engine/animation/Animator.h"
#include "engine/reactive/ReactiveProperty.h"

namespace Verant::Pomlet {

/// Plays animator states with callbacks.
namespace AnimatorExtension {

/// Plays a state. `nextFrameAction` runs in the next frame, and `endAction` once after that, when the animator has
/// ended. Neither runs for a destroyed animator.
void Play(const Ref<Animator>& animator, std::string_view stateName, float normalizedTime = 0,
          Callback<> nextFrameAction = {}, Callback<> endAction = {});
void Play(const Ref<Animator>& animator, int stateNameHash, float normalizedTime = 0, Callback<> nextFrameAction = {},
          Callback<> endAction = {});

/// Whether the current state has played through, or the animator's node is hidden.
bool IsEnd(const Ref<Animator>& animator);
/// `IsEnd`, looked at once a frame until the animator is destroyed. All callers share one property.
const ReactiveProperty<bool>& GetIsEndReactiveProperty(const Ref<Animator>& animator);

} // namespace AnimatorExtension

} // namespace Verant::Pomlet
