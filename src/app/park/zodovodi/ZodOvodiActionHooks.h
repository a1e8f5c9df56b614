#pragma once

#include "app/Prelude.h"

#include <string>

namespace Verant::Pomlet::Park {

class ParkPlayer;
class ZodOvodiAction;

/// What a cast asks of the player before it is sent, as the kind's template authors it: the words bomb's longest
/// word, the teach trick's longest text, the time trick's seconds, the sleep trick's reach.
struct ZodOvodiInputSettings {
    int maxWordCount = 10;
    int maxCharCount = 20;
    int minTime = 5;
    int maxTime = 60;
    /// World units around the caster's creature.
    float range = 3;

    /// The settings of the kind's template; the defaults above for a kind that authors none.
    static ZodOvodiInputSettings Of(const ZodOvodiAction& prototype);
};

/// A kind whose cast asks the player for something first.
class IZodOvodiInputSource {
public:
    virtual ZodOvodiInputSettings InputSettings() const = 0;

protected:
    ~IZodOvodiInputSource() = default;
};

/// A trick that a word said in the room can set off (the words bomb). The room's trick handler asks every running one
/// of them, for every chat text and every typed command.
class IZodOvodiWordTrigger {
public:
    /// Whether `speaker`'s text set the trick off.
    virtual bool CheckWord(const Ref<ParkPlayer>& speaker, const std::string& text) = 0;

protected:
    ~IZodOvodiWordTrigger() = default;
};

/// A trick that follows its caster's figures as they are lifted and put down (the ghost).
class IZodOvodiLiftListener {
public:
    virtual void OnLift() = 0;
    virtual void OnRelease() = 0;

protected:
    ~IZodOvodiLiftListener() = default;
};

} // namespace Verant::Pomlet::Park
