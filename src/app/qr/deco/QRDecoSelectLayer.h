#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/qr/deco/QRDecoData.h"
#include "engine/animation/Tween.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <optional>
#include <vector>

namespace Engine {
class Sprite;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class AssetHandler;
class IGetQRHandlers;
class ILayerHandler;
class Q7Button;
class Q7Image;
class Q7Toggle;
class QRDecoItemListLayout;
class QRDecoLayoutProxy;

/// One cell's picture, with the mark of the frame on the card where the cell has one.
class QRDecoItemCellView : public Component {
public:
    void UpdateCell(Ref<Sprite> thumbnail);
    void UpdateSelected(bool isSelected);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> itemThumbnail;
    Ref<Node> selectFrame;
};

/// A cell of the decoration list: a decoration's picture, whose tap places it.
class QRDecoItemCell : public UiComponent {
public:
    void Setup(Weak<QRDecoItemListLayout> observer);
    /// Shows a decoration; `selectedFrameId` is the frame on the card.
    virtual void Apply(const QRDecoData& decoration, const std::string& selectedFrameId);
    const std::optional<QRDecoData>& Decoration() const { return decoration; }

    void Describe(Fields& fields) override;

protected:
    Task<> LoadThumbnail(QRDecoData shown);

    Ref<QRDecoItemCellView> view;
    Ref<Q7Button> itemCellButton;
    std::optional<QRDecoData> decoration;
    Weak<QRDecoItemListLayout> observer;
};

/// A frame's cell, marked while that frame is on the card.
class QRDecoFrameItemCell : public QRDecoItemCell {
public:
    void Apply(const QRDecoData& decoration, const std::string& selectedFrameId) override;
    void UpdateSelected(const std::string& selectedFrameId);
};

/// The recycling grid of one tab's decorations.
class QRDecoItemListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    static constexpr const char* FramePath = "deco/frame/thumbs/";
    static constexpr const char* StickerPath = "deco/stamp/thumbs/";

    /// `onSelected` places what was tapped; `selectedFrame` tells the frame on the card.
    void Setup(std::vector<QRDecoData> list, Callback<Task<>(QRDecoData)> onSelected,
               Callback<std::string()> selectedFrame, AssetHandler& assets);
    /// Another tab's decorations; nothing for the tab already shown.
    void UpdateSource(std::vector<QRDecoData> list, DecoCategory category);
    DecoCategory SelectCategory() const { return selectCategory; }
    int Count() const { return static_cast<int>(source.size()); }

    /// From a cell's tap: the editor places it, and on the frames' tab the mark follows.
    Task<> OnSelected(QRDecoData decoration);
    /// A decoration's picture; none when its bundle is missing.
    Task<Ref<Sprite>> GetThumbnail(QRDecoData decoration);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void Rebind();
    void UpdateFrameCellSelected();

    Ref<QRDecoItemCell> stampCell;
    Ref<QRDecoFrameItemCell> frameCell;
    std::vector<QRDecoData> source;
    DecoCategory selectCategory = DecoCategory::FRAME;
    Callback<Task<>(QRDecoData)> onSelected;
    Callback<std::string()> selectedFrame;
    Weak<AssetHandler> assetHandler;
};

/// The stamps' tab while the player owns none: grey and shut, and a tap on it explains in a balloon.
class QRDecoStampTabSelectBlocker : public Component {
public:
    static constexpr Color TextColorForBlocked{165.0f / 255, 165.0f / 255, 165.0f / 255, 1};
    static constexpr Color TextColorForAvailable{104.0f / 255, 75.0f / 255, 9.0f / 255, 1};

    void Init(int stampCount);
    bool IsBlocked() const { return blocked; }

    void Describe(Fields& fields) override;

private:
    void SetBlockedStamp();
    void SetAvailableStamp();
    void PlayBalloon();

    Ref<Text> stampTabText;
    Ref<Q7Toggle> stampTabToggle;
    Ref<Q7Button> balloonButton;
    Ref<Node> announceBalloon;
    Tween balloonTween;
    bool blocked = false;
};

/// The panel's tabs, the highlight behind the tab shown, and the grid.
class QRDecoSelectLayerUiController : public Component {
public:
    static constexpr DecoCategory DefaultCategory = DecoCategory::FRAME;

    /// One tab.
    struct CategoryToggle {
        Ref<Q7Toggle> toggle;
        DecoCategory category = DecoCategory::FRAME;
        void Describe(Fields& fields);
    };

    void Init(Ref<IGetQRHandlers> handlers, std::vector<QRDecoData> decorations, Ref<QRDecoLayoutProxy> proxy);
    Task<> OnClickItem(QRDecoData decoration);
    /// The id of the frame on the card; empty when there is none.
    std::string GetSelectedFrame() const;

    void Describe(Fields& fields) override;

private:
    Task<> ChangeCategoryTab(DecoCategory category);
    void MoveBg(const Q7Toggle& toggle);

    std::vector<CategoryToggle> categoryToggles;
    Ref<RectTransform> selectBgImage;
    Ref<QRDecoItemListLayout> decoItemListLayout;
    Ref<QRDecoStampTabSelectBlocker> stampTabSelectBlocker;
    std::optional<QRDecoDataModel> model;
    Ref<QRDecoLayoutProxy> decoLayoutProxy;
};

/// The decoration list: frames and stamps in two tabs, rising from the bottom of the capture screen. On `Front`.
class QRDecoSelectLayer final : public AbstractSubLayer {
public:
    static Task<Ref<QRDecoSelectLayer>> Open(Ref<IGetQRHandlers> handlers, std::vector<QRDecoData> decorations,
                                             Ref<QRDecoLayoutProxy> proxy);
    void Init(Ref<IGetQRHandlers> handlers, std::vector<QRDecoData> decorations, Ref<QRDecoLayoutProxy> proxy);
    void Show(bool active) override;
    void Hide();
    bool Visible() const { return visible; }

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<QRDecoSelectLayerUiController> uiController;
    bool visible = false;
};

/// Fetches, before the capture screen opens, every decoration's art that the device still lacks, behind a progress
/// curtain.
class QRDecoItemDownLoader final : public Object {
public:
    QRDecoItemDownLoader(AssetHandler& assets, ILayerHandler& layers) : assets(assets), layers(layers) {}

    /// Keeps the list; whether any of its bundles is missing.
    bool GetDownloadIsNeeded(std::vector<QRDecoData> decorations);
    Task<> DownloadStart(bool isNeeded);
    std::vector<std::string> GetNonCacheAssetBundles(const std::vector<QRDecoData>& decorations) const;

private:
    /// True when any bundle failed; those simply stay missing.
    Task<bool> DownloadAssetRequest(std::vector<std::string> bundles);

    AssetHandler& assets;
    ILayerHandler& layers;
    std::vector<QRDecoData> list;
};

} // namespace Verant::Pomlet
