#pragma once

#include "app/Prelude.h"
#include "app/sound/SoundGroup.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/LoopRegion.h"
#include "engine/reactive/Observable.h"

#include <string>

namespace Verant::Pomlet {

/// Turns the keys of one family of sounds into clips.
class IAudioClipRepository {
public:
    virtual ~IAudioClipRepository() = default;

    /// Yields once: the clip, or an empty handle when it cannot be loaded.
    virtual Observable<Ref<AudioClip>> LoadAsync(SoundGroup group, const std::string& assetName,
                                                 const std::string& variant) = 0;

    /// The whole clip unless the repository knows better.
    virtual LoopRegion GetLoopPoint(const std::string& /*key*/) const { return {}; }
};

} // namespace Verant::Pomlet
