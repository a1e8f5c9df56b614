/*
 * Turns named events of an animation clip into calls on callbacks that the owning screen supplies.
 * Setup stores the callbacks, OnClipEvent matches an event's name to one of the public methods,
 * and the sound methods meet in PlaySe, which hands the sound type's name to the sound callback.
 * Setup has to run before a clip plays, because events that come earlier find no callback and are
 * lost.
 */
#include "app/luckyjumbo/LuckyJumboAnimationEvent.h"

#include "app/sound/SoundTypes.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboAnimationEvent);

void LuckyJumboAnimationEvent::Setup(Callback<void(const std::string&)> se, Callback<void(int)> stamp, Callback<> help)
{
    playSE = std::move(se);
    playStamp = std::move(stamp);
    playHelpAnimation = std::move(help);
}

void LuckyJumboAnimationEvent::PlaySe(SeType type)
{
    if (playSE)
        playSE(ToName(type));
}

void LuckyJumboAnimationEvent::PlayBundleSE()
{
    PlaySe(SeType::LuckyJumboBundle);
}

void LuckyJumboAnimationEvent::Play1stSE()
{
    PlaySe(SeType::LuckyJumboResult1);
}

void LuckyJumboAnimationEvent::Play2ndSE()
{
    PlaySe(SeType::LuckyJumboResult2);
}

void LuckyJumboAnimationEvent::Play3rdSE()
{
    PlaySe(SeType::LuckyJumboResult3);
}

void LuckyJumboAnimationEvent::PlayOtherSE()
{
    PlaySe(SeType::LuckyJumboResultOthers);
}

void LuckyJumboAnimationEvent::PlayStamp(int prize)
{
    if (playStamp)
        playStamp(prize);
}

void LuckyJumboAnimationEvent::PlayHelpAnimation()
{
    if (playHelpAnimation)
        playHelpAnimation();
}

// The match is exact, case included, so an event renamed in a clip needs the same change here; a
// name that matches none is dropped silently.
void LuckyJumboAnimationEvent::OnClipEvent(const ClipEvent& event)
{
    if (event.name == "PlayBundleSE")
        PlayBundleSE();
    else if (event.name == "Play1stSE")
        Play1stSE();
    else if (event.name == "Play2ndSE")
        Play2ndSE();
    else if (event.name == "Play3rdSE")
        Play3rdSE();
    else if (event.name == "PlayOtherSE")
        PlayOtherSE();
    else if (event.name == "PlayStamp")
        PlayStamp(event.Number());
    else if (event.name == "PlayHelpAnimation")
        PlayHelpAnimation();
}

} // namespace Verant::Pomlet
