#pragma once

#include "app/sound/IAudioClipRepository.h"
#include "framework/assets/AssetWaiter.h"

#include <map>
#include <set>
#include <vector>

namespace Verant::Pomlet {

class LoopPoints;

/// The common sounds by key: "se_tap_decision" is that clip in the bundle "sound/se/se_tap_decision". It keeps a few
/// clips of each group, and the loop points of those that have any.
class SoundWaiter final : public Trellis::AssetWaiter<AudioClip>, public IAudioClipRepository {
public:
    SoundWaiter();

    /// At once when the group's cache holds the clip whole; otherwise from its bundle, and cached then.
    Observable<Ref<AudioClip>> LoadAsync(SoundGroup group, const std::string& assetName,
                                         const std::string& variant) override;
    LoopRegion GetLoopPoint(const std::string& key) const override;

    void SetLoopPoints(const LoopPoints& points);
    /// Enters the clips that ship with the application under their own names. They stay until a download replaces one:
    /// before the manifest has loaded, nothing else can be played.
    void SetCache(SoundGroup group, const std::vector<Ref<AudioClip>>& clips);
    /// How many of a group's downloaded clips `Compress` keeps.
    enum class Keeping { ItsCount, None };
    /// Lets go of all music, and of the oldest whole downloaded clips of a group beyond its keep count, or of all of
    /// them.
    void Compress(Keeping keeping = Keeping::ItsCount);
    std::size_t CachedCount(SoundGroup group) const;

private:
    using Trellis::AssetWaiter<AudioClip>::LoadAsync;
    enum class Origin { Shipped, Downloaded };
    void Enter(SoundGroup group, const std::string& name, const Ref<AudioClip>& clip, Origin origin);

    std::map<std::string, LoopRegion, std::less<>> loopPoints;
    std::map<SoundGroup, std::map<std::string, Ref<AudioClip>, std::less<>>> audioClips;
    /// The order in which each group's clips came, oldest first.
    std::map<SoundGroup, std::vector<std::string>> arrival;
    /// The names of each group whose clip shipped with the application.
    std::map<SoundGroup, std::set<std::string, std::less<>>> shipped;
};

/// Creature voices: "1-1-1/voice_happy" is the clip "voice_happy" of the bundle "pomlet/1-1-1".
class PomletVoiceWaiter final : public Trellis::AssetWaiter<AudioClip>, public IAudioClipRepository {
public:
    PomletVoiceWaiter() : AssetWaiter("pomlet") {}

    Observable<Ref<AudioClip>> LoadAsync(SoundGroup group, const std::string& assetName,
                                         const std::string& variant) override;

private:
    using Trellis::AssetWaiter<AudioClip>::LoadAsync;
};

/// The sounds of items by id: "4000-1-001-P_se" is in the bundle KEY + "4000-1/4000-1-001-P".
class ItemSoundWaiter final : public Trellis::AssetWaiter<AudioClip>, public IAudioClipRepository {
public:
    explicit ItemSoundWaiter(std::string_view key) : AssetWaiter(key) {}

    /// No clip, at once, for an id without four dash-separated parts.
    Observable<Ref<AudioClip>> LoadAsync(SoundGroup group, const std::string& assetName,
                                         const std::string& variant) override;

private:
    using Trellis::AssetWaiter<AudioClip>::LoadAsync;
};

} // namespace Verant::Pomlet
