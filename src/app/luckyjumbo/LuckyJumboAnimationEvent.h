#pragma once

#include "app/Prelude.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

#include <string>

namespace Verant::Pomlet {

enum class SeType;

/// Hands the events of the lottery's animation clips to the screen that plays them: a sound to play by key, a prize
/// row to stamp, the help nudge. An event whose callback is absent does nothing.
class LuckyJumboAnimationEvent final : public Component, public ClipEventReceiver {
public:
    void Setup(Callback<void(const std::string&)> playSE, Callback<void(int)> playStamp = {},
               Callback<> playHelpAnimation = {});

    void PlayBundleSE();
    void Play1stSE();
    void Play2ndSE();
    void Play3rdSE();
    void PlayOtherSE();
    void PlayStamp(int prize);
    void PlayHelpAnimation();

    /// Routes a clip's event of one of the names above to it.
    void OnClipEvent(const ClipEvent& event) override;

private:
    void PlaySe(SeType type);

    Callback<void(const std::string&)> playSE;
    Callback<void(int)> playStamp;
    Callback<> playHelpAnimation;
};

} // namespace Verant::Pomlet
