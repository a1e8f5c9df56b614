#pragma once

#include "app/Prelude.h"
#include "app/assets/IconType.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

#include <string>

namespace item_enum {
enum ItemCategory : int;
}

namespace Verant::Pomlet {

/// A picture of an item, a creature or a medicine, loaded by kind, size and id. It shows the loading icon meanwhile,
/// and goes on showing it where no picture came; a newer request replaces an older one. The composition root gives all
/// of them their loader once.
class Q7Image : public Image {
public:
    using IconLoader = Callback<Observable<Ref<Sprite>>(IconType, IconSize, const std::string&, const std::string&)>;
    using CategoryLookup = Callback<::item_enum::ItemCategory(const std::string&)>;

    static void SetLoadIcon(Ref<Sprite> icon);
    static void SetLoadIconMethod(IconLoader loader, CategoryLookup category);
    /// The icon through the loader that all pictures share; empty before the composition root gave one.
    static Observable<Ref<Sprite>> LoadItemIconAsync(IconType type, IconSize size, const std::string& id);
    /// What a picture shows while its icon is on its way, and where none came.
    static Ref<Sprite> LoadingIcon();
    static IconType CategoryToType(::item_enum::ItemCategory category);
    static IconType IdToType(const std::string& id);
    /// The item's category by the shared lookup; none before the composition root gave one.
    static ::item_enum::ItemCategory CategoryOf(const std::string& id);
    /// The kind without the background, where there is one.
    static IconType NoBackground(IconType type);

    /// Does nothing for an empty id, and calls back at once when it already shows that id.
    void SetItemThumbnailAsync(IconType type, IconSize size, const std::string& id, bool setNativeSize = false,
                               Callback<> onFinish = {});
    void SetItemThumbnailAsync(::item_enum::ItemCategory category, IconSize size, const std::string& id,
                               bool setNativeSize = false);
    void SetItemThumbnailAsync(IconSize size, const std::string& id, bool setNativeSize = false);
    void SetItemNoBgThumbnailAsync(const std::string& id, IconSize size, bool setNativeSize = false);
    void SetPomletThumbnailAsync(const std::string& pomletId, bool setNativeSize, IconSize size,
                                 Callback<> onFinish = {});
    void SetMedicineThumbnailAsync(IconSize size, const std::string& id, bool silhouette, bool setNativeSize = false);

    /// Drops the load under way, so that a late picture never replaces what is set next.
    void CancelLoad();

    /// The id of the picture that it shows; empty when it shows none, or the loading icon.
    const std::string& ShownId() const { return shownId; }
    /// Whether its picture is still on its way; one that never came is not.
    bool IsLoading() const { return isLoading; }

private:
    ScopedSubscription loading;
    std::string shownId;
    IconType shownType{};
    IconSize shownSize{};
    bool isLoading = false;
};

/// A picture from an address, with an error picture and, if asked, retries every few seconds until it comes. A newer
/// request replaces an older one. While it has nothing to show it is switched off, and so gives up its place in a row
/// or column: a picture whose place must stay fills a parent that holds the size.
class Q7RawImage : public RawImage {
public:
    using TextureLoader = Callback<Observable<Ref<Texture>>(const std::string&, bool)>;

    static void SetLoadTextureMethod(TextureLoader loader);
    static void SetLoadTexture(Ref<Texture> texture);

    void SetErrorTexture(Ref<Texture> texture) { errorTexture = std::move(texture); }
    /// Tries again every `intervalSeconds` after a failure; 0 tries once.
    void SetTextureAsync(const std::string& path, int intervalSeconds = 0, bool setNativeSize = false,
                         Callback<> onFinish = {});
    /// Puts the download first in the queue when `insertTop` is set; never tries again.
    void SetTextureAsync(const std::string& path, bool setNativeSize, Callback<> onFinish, bool insertTop);
    /// Tries once, and tells `onFailed` when no picture came, so that a caller waiting on it can go on.
    void SetTextureAsync(const std::string& path, bool setNativeSize, Callback<> onFinish, Callback<> onFailed);
    /// Loads the address that it shows again, keeping the old picture until the new one is there.
    void RefreshTextureAsync(bool setNativeSize = false, Callback<> onFinish = {});

    const std::string& CurrentUrl() const { return currentUrl; }
    /// Whether a picture is on its way from its address now; a wait between tries is not.
    bool IsLoading() const { return loading; }

    void Describe(Fields& fields) override;

private:
    struct Request {
        std::string path;
        int intervalSeconds = 0;
        bool setNativeSize = false;
        Callback<> onFinish;
        bool insetTop = false;
        Callback<> onFailed;
    };

    void Start(const Request& request);
    void Load(const Request& request);
    void Loaded(const Request& request, const Ref<Texture>& texture);
    void Retry(const Request& request);

    Ref<Texture> errorTexture;
    std::string currentUrl;
    ScopedSubscription pending;
    ScopedSubscription retryTick;
    int remainingInterval = 0;
    bool loading = false;
};

} // namespace Verant::Pomlet
