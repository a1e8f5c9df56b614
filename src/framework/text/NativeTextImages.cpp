/*
 * Renders the images of image texts, at most one a frame, and hands them to the texts. Ids wait in
 * a queue; once connected, Pump runs in the update phase, serves texts whose hash is already
 * cached and stops after the first that has to be rendered. A new image is cached under its text's
 * hash, so texts with equal hashes share it. The registry of texts is held by reference and must
 * outlive this object.
 */
#include "framework/text/NativeTextImages.h"

#include "engine/core/FrameLoop.h"
#include "engine/device/NativeTextPlugin.h"
#include "framework/text/NativeText.h"
#include "framework/text/NativeTextService.h"

#include <algorithm>

namespace Trellis {

void NativeTextImages::Request(int textId)
{
    // An id is queued once, and asking again moves it to the end: 1, 2, 3 becomes 2, 3, 1 after a
    // request for 1.
    std::erase(updateTextureQueue, textId);
    updateTextureQueue.push_back(textId);
}

void NativeTextImages::StartCreateUpdate()
{
    if (!updateDisposabel.IsActive() && !updateTextureQueue.empty())
        updateDisposabel = FrameLoop::On(Phase::Update).Connect(this, &NativeTextImages::Pump);
}

void NativeTextImages::Clear()
{
    StopCreateUpdate();
    updateTextureQueue.clear();
    ClearCache(0);
}

void NativeTextImages::Pump()
{
    if (updateTextureQueue.empty())
        return StopCreateUpdate();

    while (!updateTextureQueue.empty()) {
        const int id = updateTextureQueue.front();
        updateTextureQueue.pop_front();
        if (!texts.Contains(id))
            continue;
        NativeText& text = **texts.Find(id);
        if (const TextureCache* cached = TryGetCache(text.Hash())) {
            text.UpdateTexture(*cached);
            continue;
        }

        const TextureCache created = GetOrCreateImage(text);
        text.UpdateTexture(created);
        // A failed image is tried again in a later frame, behind the others; the return below
        // keeps this loop from retrying it at once.
        if (!created.Texture && !text.Hash().empty())
            Request(id);
        return;
    }
}

TextureCache NativeTextImages::GetOrCreateImage(NativeText& text)
{
    if (text.IsRealTime())
        return {};
    const Vec2 size = text.Rectangle().Size();
    const std::string record = text.GetTextJson(text.GetText(), NativeTextService::GetFontScale(text));
    const auto image = NativeTextPlugin::Get().CreateViewImage(record, size.x, size.y, text.ImageQuality());
    return image ? AddCache(text.Hash(), Texture::Decode(*image)) : TextureCache();
}

const TextureCache* NativeTextImages::TryGetCache(const std::string& key) const
{
    const auto found = std::ranges::find(createdTextures, key, &TextureCache::Key);
    return key.empty() || found == createdTextures.end() ? nullptr : &*found;
}

TextureCache NativeTextImages::AddCache(const std::string& key, Ref<Texture> texture)
{
    if (const TextureCache* existing = TryGetCache(key))
        return *existing;
    const TextureCache entry{key, std::move(texture)};
    createdTextures.push_back(entry);
    // The 41st entry starts the trim, which also takes the new entry out of the deque, so the
    // caller gets a copy.
    if (std::ssize(createdTextures) > 2 * CacheMinimum)
        ClearCache(CacheMinimum);
    return entry;
}

/// Destroys the oldest images up to the first that a text shows. The rest are forgotten, and go with their last text.
void NativeTextImages::ClearCache(int minimum)
{
    const auto showsOldest = [&](const auto& text) { return text.second->EqualTexture(createdTextures.front()); };
    // The size is tested first, so that front() is not reached on an empty deque when the minimum
    // is 0.
    while (std::ssize(createdTextures) > minimum && std::ranges::none_of(texts, showsOldest)) {
        createdTextures.front().Texture->Destroy();
        createdTextures.pop_front();
    }
    createdTextures.clear();
}

} // namespace Trellis
