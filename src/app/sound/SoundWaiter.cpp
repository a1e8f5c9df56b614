/*
 * Finds clips by key, in a cache or in the bundle whose path it builds from the key. SoundWaiter
 * keeps three records per group: the clips, their order of arrival and the names that shipped with
 * the application. Enter updates all three together, and Compress relies on their agreement to
 * choose what to drop. The voice and item waiters only take a key apart to find its bundle, and
 * answer a malformed one with a null clip.
 */
#include "app/sound/SoundWaiter.h"

#include "app/sound/SoundSettings.h"
#include "engine/core/Strings.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

struct GroupCache {
    SoundGroup group;
    std::string_view folder;
    int keepCount;
};

// The three effect groups load from the same folder but are cached apart, each with its own keep
// count.
constexpr GroupCache GroupCaches[] = {
    {SoundGroup::Bgm, "bgm", 100},   {SoundGroup::Jingle, "jingle", 0},  {SoundGroup::Voice, "voice", 0},
    {SoundGroup::SystemSe, "se", 3}, {SoundGroup::CharacterSe, "se", 0}, {SoundGroup::LoopSe, "se", 0},
};

const GroupCache* CacheOf(SoundGroup group)
{
    const auto* found = std::ranges::find(GroupCaches, group, &GroupCache::group);
    return found == std::end(GroupCaches) ? nullptr : found;
}

bool IsWhole(const Ref<AudioClip>& clip)
{
    return clip && !clip->IsDestroyed() && clip->IsLoaded();
}

} // namespace

// Gives each group in the table an empty cache, without which SetCache would turn the group away.
SoundWaiter::SoundWaiter() : AssetWaiter("sound/")
{
    for (const GroupCache& cache : GroupCaches)
        audioClips[cache.group];
}

Observable<Ref<AudioClip>> SoundWaiter::LoadAsync(SoundGroup group, const std::string& assetName,
                                                  const std::string& variant)
{
    const GroupCache* cache = CacheOf(group);
    if (!cache || assetName.empty())
        return Observable<Ref<AudioClip>>::Return(nullptr);
    const auto& clips = audioClips[group];
    // A cached clip that was destroyed or has lost its data counts as a miss and is loaded again.
    if (const auto found = clips.find(assetName); found != clips.end() && IsWhole(found->second))
        return Observable<Ref<AudioClip>>::Return(found->second);
    return LoadAsync(std::string(cache->folder) + "/" + assetName, assetName, variant)
        .Select([waiter = Weak(this), group, assetName](const Ref<AudioClip>& clip) {
            // The waiter may be gone when the load ends; the caller still gets the clip. A null
            // result isn't cached, so the next request tries again.
            if (clip && waiter)
                waiter->Enter(group, assetName, clip, Origin::Downloaded);
            return clip;
        });
}

LoopRegion SoundWaiter::GetLoopPoint(const std::string& key) const
{
    const auto found = loopPoints.find(key);
    return found == loopPoints.end() ? LoopRegion() : found->second;
}

void SoundWaiter::SetLoopPoints(const LoopPoints& points)
{
    // The new points replace the old ones entirely; if a file name occurs twice, the later entry
    // wins.
    loopPoints.clear();
    for (const LoopPoint& point : points.points)
        loopPoints.insert_or_assign(point.fileName, LoopRegion{point.startPoint, point.endPoint});
}

void SoundWaiter::SetCache(SoundGroup group, const std::vector<Ref<AudioClip>>& clips)
{
    if (!audioClips.contains(group))
        return;
    for (const Ref<AudioClip>& clip : clips) {
        if (clip)
            Enter(group, clip->Name(), clip, Origin::Shipped);
    }
}

void SoundWaiter::Enter(SoundGroup group, const std::string& name, const Ref<AudioClip>& clip, Origin origin)
{
    audioClips[group].insert_or_assign(name, clip);
    if (origin == Origin::Shipped)
        shipped[group].insert(name);
    else
        shipped[group].erase(name);
    auto& order = arrival[group];
    // A name that enters again moves to the newest place and stays in the list once, so Compress
    // can't count it twice.
    std::erase(order, name);
    order.push_back(name);
}

void SoundWaiter::Compress(Keeping keeping)
{
    std::vector<std::pair<SoundGroup, std::string>> candidates;
    for (const GroupCache& cache : GroupCaches) {
        if (cache.group == SoundGroup::Bgm)
            continue;
        auto& clips = audioClips[cache.group];
        // A clip that shipped with the application is the only one there is until the manifest has loaded.
        const std::set<std::string, std::less<>>& kept = shipped[cache.group];
        // This can't wrap below zero, because each shipped name also has an entry in `clips`:
        // Enter adds both, and the shipped names are passed over below.
        const std::size_t downloaded = clips.size() - kept.size();
        const auto keep = keeping == Keeping::None ? std::size_t{0} : static_cast<std::size_t>(cache.keepCount);
        // With 2 shipped and 5 downloaded system sounds and a keep count of 3, the surplus is 2,
        // so the two oldest downloads that may go are chosen. With Keeping::None it is 5.
        std::size_t surplus = downloaded > keep ? downloaded - keep : 0;
        for (const std::string& name : arrival[cache.group]) {
            if (surplus == 0)
                break;
            if (kept.contains(name))
                continue;
            const auto found = clips.find(name);
            // A clip that is still loading stays; one that the engine destroyed goes.
            if (found != clips.end() && (!found->second || found->second->IsDestroyed() || found->second->IsLoaded())) {
                candidates.emplace_back(cache.group, name);
                --surplus;
            }
        }
    }
    audioClips[SoundGroup::Bgm].clear();
    arrival[SoundGroup::Bgm].clear();
    shipped[SoundGroup::Bgm].clear();
    // Erasing waits until here because the loop above walks the arrival lists. The candidates hold
    // copies of the names, which outlast the erased entries.
    for (const auto& [group, name] : candidates) {
        auto& clips = audioClips[group];
        if (const auto found = clips.find(name); found != clips.end()) {
            if (found->second && !found->second->IsDestroyed())
                found->second->UnloadData();
            clips.erase(found);
        }
        std::erase(arrival[group], name);
    }
}

std::size_t SoundWaiter::CachedCount(SoundGroup group) const
{
    const auto found = audioClips.find(group);
    return found == audioClips.end() ? 0 : found->second.size();
}

Observable<Ref<AudioClip>> PomletVoiceWaiter::LoadAsync(SoundGroup /*group*/, const std::string& assetName,
                                                        const std::string& variant)
{
    const std::vector<std::string> parts = Split(assetName, "/");
    // Parts after the second are ignored.
    if (parts.size() < 2 || parts[0].empty() || parts[1].empty())
        return Observable<Ref<AudioClip>>::Return(nullptr);
    return LoadAsync(parts[0], parts[1], variant);
}

Observable<Ref<AudioClip>> ItemSoundWaiter::LoadAsync(SoundGroup /*group*/, const std::string& assetName,
                                                      const std::string& variant)
{
    const std::vector<std::string> parts = Split(assetName, "-");
    if (parts.size() != 4)
        return Observable<Ref<AudioClip>>::Return(nullptr);
    // "4000-1-001-P_se" gives the item "4000-1-001-P". Without an underscore, the whole name is
    // the item.
    const std::string item = assetName.substr(0, assetName.find('_'));
    return LoadAsync(parts[0] + "-" + parts[1] + "/" + item, assetName, variant);
}

} // namespace Verant::Pomlet
