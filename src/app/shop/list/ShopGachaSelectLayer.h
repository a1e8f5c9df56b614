#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/shop/list/ShopGachaListSetting.h"
#include "app/shop/list/ShopReleaseItemLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ILayerHandler;
class Q7Button;
class ShopGachaListSortLayer;
class UserPrefs;

/// The shop scene as a gacha list sees it: it opens the theme picked.
class IShopReleaseItemSelecter {
public:
    /// `isRevival`: the theme is on sale again.
    virtual void OnSelectGachaItemEvent(const std::string& link, ShopGachaListSetting::GachaListType type,
                                        bool isRevival) = 0;

protected:
    ~IShopReleaseItemSelecter() = default;
};

/// The shop scene's layers, which the list's sort bar and popup open on.
class IGetShopSceneHandlers {
public:
    virtual ILayerHandler& GetLayerHandler() const = 0;

protected:
    ~IGetShopSceneHandlers() = default;
};

/// A list of gacha themes: every theme with a bar to sort and narrow it, the revival themes, or the themes a revival
/// ticket may bring back. A tapped theme goes to the shop scene.
class ShopGachaSelectLayer final : public AbstractSubLayer, public IShopReleaseItemSelectObserver {
public:
    /// The scene and `handlers` must outlive the screen; the shop scene, which opens it, does.
    void Setup(std::vector<PomletShopReleaseData> releaseItems, IShopReleaseItemSelecter& selecter,
               ShopGachaListSetting::GachaListType type, IGetShopSceneHandlers& handlers);
    /// New themes, shown where the list stands.
    void UpdateReleaseItem(std::vector<PomletShopReleaseData> releaseItems);
    void ChangeFilter(const Ref<ShopGachaSortParam>& param);
    void MoveFront();
    void SetActive(bool active);
    ShopGachaListSetting::GachaListType GetCurrentListType() const { return type; }
    /// Closes the list and its bar.
    void GachaListClose();
    void OnSelect(const PomletShopReleaseData& data) override;
    /// The sort bar, once it is open; none for the lists without one.
    Ref<ShopGachaListSortLayer> SortBar() const { return gachaListSortButton; }

    void Describe(Fields& fields) override;

protected:
    void OnBack(BackReason reason) override;

private:
    Task<> SetupFilterUI();
    void SetupOperationRevival();
    void ChangeItems(bool goScrollTop);
    void OnClickCloseButton();
    void SetTopInset(float inset);

    Ref<Text> titleText;
    Ref<RectTransform> titleRectTransform;
    Ref<Q7Button> closeButton;
    Ref<ShopReleaseItemLayout> shopReleaseItemLayout;
    Ref<RectTransform> bgRectTransform;
    Ref<RectTransform> content;
    Ref<Node> line;
    Ref<Node> noItemImage;
    Ref<Node> operationEventAttentionText;

    ShopGachaListSetting::GachaListType type{};
    IShopReleaseItemSelecter* selecter = nullptr;
    IGetShopSceneHandlers* handlers = nullptr;
    std::vector<PomletShopReleaseData> releaseItems;
    Ref<ShopGachaListSortLayer> gachaListSortButton;
    std::optional<ShopGachaSortModel> model;
    Ref<ShopSortProxy> proxy;
};

/// A plain framed list with a close button; it puts the device's old list settings back to their defaults.
class ShopGachaListLayer final : public AbstractSubLayer {
public:
    void Setup(Callback<> onTapClose, UserPrefs& localData);
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void CloseByTap();

    Ref<RectTransform> bg;
    Ref<RectTransform> gray;
    Ref<RectTransform> header;
    Ref<RectTransform> footer;
    Ref<Q7Button> closeButton;
    Callback<> onTapClose;
};

} // namespace Verant::Pomlet
