// The game's sounds come in the downloaded bundles, as FLAC, Ogg Vorbis or WAV files: each is decoded as a clip
// is loaded, and a long one, kept as its file, is decoded again as it plays.

#include "engine/audio/AudioClip.h"
#include "fuzz/Fuzz.h"

using namespace Engine;

FUZZ_INPUT(data, size)
{
    Fuzz::Rejecting([&] {
        const Ref<AudioClip> clip = AudioClip::Decode(Fuzz::Text(data, size));
        Fuzz::Expect(clip->Channels() == 1 || clip->Channels() == 2, "a clip is mono or stereo");
        Fuzz::Expect(clip->SampleCount() > 0 && clip->SampleRate() > 0, "a clip has samples");
        Fuzz::Expect(clip->Peak() >= 0 && clip->Peak() <= 1, "a clip's loudest sample is within full scale");
        Fuzz::Expect(clip->IsStreamed() == (clip->Seconds() > AudioClip::LongestHeldSeconds),
                     "only a long clip keeps its file");
        Fuzz::Expect(clip->IsStreamed() || std::ssize(clip->Samples()) == clip->SampleCount() * clip->Channels(),
                     "a held clip holds every sample of every channel");
    });
    return 0;
}
