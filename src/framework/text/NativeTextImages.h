#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Subscription.h"
#include "engine/render/Texture.h"
#include "framework/Prelude.h"

#include <deque>
#include <string>

namespace Trellis {

class NativeText;

/// The image of a native text under its cache key. A default one is no image.
struct TextureCache {
    std::string Key;
    Ref<Engine::Texture> Texture;

    bool IsValid() const { return !Key.empty() && Texture; }
};

/// The registered native texts by id, in the order they came.
using NativeTextRegistry = OrderedMap<int, Ref<NativeText>>;

/// The service's maker of images for image texts: one new image a frame, and any number from its cache.
class NativeTextImages final : public Object {
public:
    /// How many entries a trim spares. It starts when the cache holds more than twice as many.
    static constexpr int CacheMinimum = 20;

    explicit NativeTextImages(const NativeTextRegistry& texts) : texts(texts) {}

    /// Puts a text at the end of the queue.
    void Request(int textId);
    /// Works through the queue from the next frame on, unless that is empty or already being done.
    void StartCreateUpdate();
    /// Stops, and forgets the queue and all images.
    void Clear();

private:
    void StopCreateUpdate() { updateDisposabel.Dispose(); }
    void Pump();
    TextureCache GetOrCreateImage(NativeText& text);
    const TextureCache* TryGetCache(const std::string& key) const;
    TextureCache AddCache(const std::string& key, Ref<Texture> texture);
    void ClearCache(int minimum);

    const NativeTextRegistry& texts;
    std::deque<int> updateTextureQueue;
    /// The oldest first.
    std::deque<TextureCache> createdTextures;
    ScopedSubscription updateDisposabel;
};

} // namespace Trellis
