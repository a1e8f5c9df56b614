/*
 * Loads pictures into images by item or path, through loaders that the app registers in one set
 * shared by both classes. The thumbnail setters of Q7Image end in one method that shows the
 * loading icon, subscribes and remembers what is shown, so that a repeat loads nothing. A
 * Q7RawImage request goes through Start, Load and Loaded, and through Retry when it has an
 * interval. In both, a new load first disposes of the pending one, so a late answer cannot replace
 * a newer picture.
 */
#include "app/ui/widgets/Q7Image.h"

#include "app/core/TimeUtility.h"
#include "engine/core/Global.h"
#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"

#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

namespace {

struct ImageLoaders {
    Ref<Sprite> loadIcon;
    Q7Image::IconLoader loadItemThumbnailAsync;
    Q7Image::CategoryLookup getCategory;
    Q7RawImage::TextureLoader loadRawImageAsync;
    Ref<Texture> loadTexture;
};

ImageLoaders& Loaders()
{
    return Global<ImageLoaders>();
}

} // namespace

REGISTER_COMPONENT(Q7Image);
REGISTER_COMPONENT(Q7RawImage);

void Q7Image::SetLoadIcon(Ref<Sprite> icon)
{
    if (icon)
        Loaders().loadIcon = std::move(icon);
}

// Both are replaced as given, empty or not; the methods that use them check first.
void Q7Image::SetLoadIconMethod(IconLoader loader, CategoryLookup category)
{
    Loaders().loadItemThumbnailAsync = std::move(loader);
    Loaders().getCategory = std::move(category);
}

Observable<Ref<Sprite>> Q7Image::LoadItemIconAsync(IconType type, IconSize size, const std::string& id)
{
    const auto& loader = Loaders().loadItemThumbnailAsync;
    return loader ? loader(type, size, id, {}) : Observable<Ref<Sprite>>();
}

Ref<Sprite> Q7Image::LoadingIcon()
{
    return Loaders().loadIcon;
}

IconType Q7Image::CategoryToType(::item_enum::ItemCategory category)
{
    using namespace ::item_enum;
    // Tickets, score and recovery items share the System type with currency; a category without a
    // case gives Unknown, as does an id looked up before a lookup is registered.
    switch (category) {
    case fashion:
        return IconType::Fashion;
    case island:
        return IconType::Island;
    case currency:
    case function:
    case gacha_ticket:
    case score:
    case recovery:
    case air_lottery_ticket:
        return IconType::System;
    case fruit:
        return IconType::Fruit;
    case medicine:
        return IconType::Medicine;
    case food:
        return IconType::Food;
    case pomlet_fashion:
        return IconType::PomletFashion;
    case prof_deco:
        return IconType::ProfDeco;
    default:
        return IconType::Unknown;
    }
}

IconType Q7Image::IdToType(const std::string& id)
{
    return CategoryToType(CategoryOf(id));
}

::item_enum::ItemCategory Q7Image::CategoryOf(const std::string& id)
{
    const auto& lookup = Loaders().getCategory;
    return lookup ? lookup(id) : ::item_enum::item_category_none;
}

// A type without a case comes back as it is, so Fruit stays Fruit while Food becomes TrimmedFood.
IconType Q7Image::NoBackground(IconType type)
{
    switch (type) {
    case IconType::Fashion:
        return IconType::FashionNoBg;
    case IconType::Island:
        return IconType::IslandNoBg;
    case IconType::Food:
        return IconType::TrimmedFood;
    case IconType::PomletFashion:
        return IconType::PomletFashionNoBg;
    default:
        return type;
    }
}

void Q7Image::SetItemThumbnailAsync(IconType type, IconSize size, const std::string& id, bool setNativeSize,
                                    Callback<> onFinish)
{
    // An empty id leaves the picture as it is, and onFinish is not called.
    if (id.empty())
        return;
    // The same item in another kind or size, such as a medicine's silhouette and its picture, is another picture.
    if (GetSprite() && ToLower(shownId) == ToLower(id) && shownType == type && shownSize == size) {
        onFinish();
        return;
    }
    loading.Dispose();
    // Until the answer comes nothing counts as shown, so asking for the same id in the meantime
    // starts a new load instead of finishing early on the loading icon.
    shownId.clear();
    SetSprite(Loaders().loadIcon);
    const auto& loader = Loaders().loadItemThumbnailAsync;
    if (!loader) {
        onFinish();
        return;
    }
    isLoading = true;
    loading = loader(type, size, id, "")
                  .Subscribe(this, [this, type, size, id, setNativeSize, onFinish](const Ref<Sprite>& icon) {
                      isLoading = false;
                      SetEnabled(true);
                      SetSprite(icon ? icon : Loaders().loadIcon);
                      // After a failure the id stays empty, so that the next request for it tries
                      // again.
                      shownId = icon ? id : "";
                      shownType = type;
                      shownSize = size;
                      if (icon && setNativeSize)
                          SetNativeSize();
                      onFinish();
                  });
}

void Q7Image::SetItemThumbnailAsync(::item_enum::ItemCategory category, IconSize size, const std::string& id,
                                    bool setNativeSize)
{
    SetItemThumbnailAsync(CategoryToType(category), size, id, setNativeSize);
}

void Q7Image::SetItemThumbnailAsync(IconSize size, const std::string& id, bool setNativeSize)
{
    SetItemThumbnailAsync(IdToType(id), size, id, setNativeSize);
}

void Q7Image::SetItemNoBgThumbnailAsync(const std::string& id, IconSize size, bool setNativeSize)
{
    SetItemThumbnailAsync(NoBackground(IdToType(id)), size, id, setNativeSize);
}

void Q7Image::SetPomletThumbnailAsync(const std::string& pomletId, bool setNativeSize, IconSize size,
                                      Callback<> onFinish)
{
    SetItemThumbnailAsync(IconType::Pomlet, size, pomletId, setNativeSize, std::move(onFinish));
}

void Q7Image::SetMedicineThumbnailAsync(IconSize size, const std::string& id, bool silhouette, bool setNativeSize)
{
    SetItemThumbnailAsync(silhouette ? IconType::MedicineSilhouette : IconType::Medicine, size, id, setNativeSize);
}

void Q7RawImage::Describe(Fields& fields)
{
    RawImage::Describe(fields);
    OPTIONAL_FIELDS(errorTexture);
}

void Q7RawImage::SetLoadTextureMethod(TextureLoader loader)
{
    if (loader)
        Loaders().loadRawImageAsync = std::move(loader);
}

void Q7RawImage::SetLoadTexture(Ref<Texture> texture)
{
    if (texture)
        Loaders().loadTexture = std::move(texture);
}

void Q7RawImage::SetTextureAsync(const std::string& path, int intervalSeconds, bool setNativeSize, Callback<> onFinish)
{
    Start({path, intervalSeconds, setNativeSize, std::move(onFinish), false});
}

// An interval of 0 makes a failure final, as Loaded retries only from 1 up.
void Q7RawImage::SetTextureAsync(const std::string& path, bool setNativeSize, Callback<> onFinish, bool insertTop)
{
    Start({path, 0, setNativeSize, std::move(onFinish), insertTop});
}

void Q7RawImage::SetTextureAsync(const std::string& path, bool setNativeSize, Callback<> onFinish, Callback<> onFailed)
{
    Start({path, 0, setNativeSize, std::move(onFinish), false, std::move(onFailed)});
}

// Only a load that succeeded sets currentUrl, so this repeats that one and not a later path that
// failed.
void Q7RawImage::RefreshTextureAsync(bool setNativeSize, Callback<> onFinish)
{
    Start({currentUrl, 0, setNativeSize, std::move(onFinish), false});
}

void Q7RawImage::Start(const Request& request)
{
    // Ends the countdown of an earlier request, which would otherwise load its own path over this
    // one.
    retryTick.Dispose();
    Load(request);
}

void Q7RawImage::Load(const Request& request)
{
    pending.Dispose();
    loading = false;
    if (request.path.empty()) {
        if (errorTexture)
            SetTexture(errorTexture);
        if (GetTexture() && request.setNativeSize)
            SetNativeSize();
        if (request.onFailed)
            request.onFailed();
        return;
    }
    // Another path drops the old picture at once; the same path keeps it up while it loads again.
    if (request.path != currentUrl)
        SetTexture(errorTexture);
    // With no error texture either, the node is hidden until Loaded switches it on again.
    if (!GetTexture())
        SetActive(false);
    const auto& loader = Loaders().loadRawImageAsync;
    if (!loader)
        return;
    // A picture at hand answers within the subscription itself.
    loading = true;
    pending = loader(request.path, request.insetTop).Subscribe(this, [this, request](const Ref<Texture>& texture) {
        Loaded(request, texture);
    });
}

void Q7RawImage::Loaded(const Request& request, const Ref<Texture>& texture)
{
    loading = false;
    if (!texture) {
        // A request with an interval goes round until a picture comes or Start drops it, and
        // reports no failure in between.
        if (request.intervalSeconds >= 1) {
            Retry(request);
            return;
        }
        if (!GetTexture())
            SetTexture(errorTexture);
        if (!GetTexture())
            SetActive(false);
        if (request.onFailed)
            request.onFailed();
        return;
    }
    SetTexture(texture);
    texture->SetWrap(TextureWrap::Clamp);
    SetActive(true);
    if (request.setNativeSize)
        SetNativeSize();
    currentUrl = request.path;
    request.onFinish();
}

// The count is lowered before the test, so the load comes one tick after the interval has run out:
// with 5, five ticks leave 4 down to 0, and the sixth gives -1 and loads.
void Q7RawImage::Retry(const Request& request)
{
    remainingInterval = request.intervalSeconds;
    retryTick = TimeUtility::GetSecondsUpdateObservable().Subscribe(this, [this, request] {
        if (--remainingInterval >= 0)
            return;
        retryTick.Dispose();
        Load(request);
    });
}

// Keeps the sprite but forgets its id, so that the next request loads even for the same item.
void Q7Image::CancelLoad()
{
    loading.Dispose();
    isLoading = false;
    shownId.clear();
}

} // namespace Verant::Pomlet
