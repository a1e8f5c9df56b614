#pragma once

#include "app/qr/deco/QRDecoLayoutItemModel.h"
#include "engine/animation/Tween.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/input/PointerEvent.h"

#include <map>
#include <vector>

namespace Engine {
class Graphic;
class Sprite;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;
class QRDecoLayoutItemView;

/// On every stamp's art: its size on the card and its picture.
class QRDecoStampSettings : public Component {
public:
    float Width() const;
    float Height() const;
    Ref<Sprite> GetSprite() const;

    void Describe(Fields& fields) override;

private:
    Ref<RectTransform> rectTransform;
    Ref<Q7Image> stampImage;
};

/// On a frame's art: the rectangles that stamps must leave free. The frame's own rectangle is the card's.
class QRDecoBlockAreaHolder : public Component {
public:
    /// The rectangles in card units.
    QRDecoBlockArea GetBlockArea() const;

    void Describe(Fields& fields) override;

private:
    std::vector<Ref<RectTransform>> blockArea;
};

/// Whoever edits the stamps hears each stamp's touches, in card units.
class IDecoLayoutInputReceiver : public Object {
public:
    virtual void OnPointerDown(Vec2 position, const Ref<QRDecoLayoutItemView>& view, const QRDecoLayoutItem& item) = 0;
    virtual void OnBeginDrag(Vec2 movement) = 0;
    virtual void OnDrag(Vec2 movement) = 0;
    virtual void OnPointerUp(Vec2 movement) = 0;
};

/// The small pop of a stamp that is touched: its scale is pushed and springs back.
class QRDecoLayoutItemAnimator : public Component {
public:
    void Init(Vec3 scale = Vec3(1));
    void StartAnimation();
    void StopAnimation();

    void Describe(Fields& fields) override;

private:
    Ref<Node> target;
    float animationVolume = -0.1f;
    float animationDuration = 0.24f;
    Vec3 defaultScale{1};
    Tween popTweener;
};

/// Turns the presses on a stamp into the editor's events. Every event carries the movement since the one before, so
/// that the release brings what no drag step brought.
class QRDecoInputHandler : public UiComponent, public IPointerHandler, public IDragHandler {
public:
    void Init(Weak<IDecoLayoutInputReceiver> receiver, Weak<QRDecoLayoutItemView> view, QRDecoLayoutItem item);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

    void Describe(Fields& fields) override;

private:
    Vec2 CardPoint(Vec2 screen) const;
    Vec2 TakeMovement(Vec2 screen);

    Ref<RectTransform> filledRectTransform;
    Weak<IDecoLayoutInputReceiver> receiver;
    Weak<QRDecoLayoutItemView> view;
    QRDecoLayoutItem item;
    Vec2 lastScreen{};
    bool pressed = false;
};

/// A decoration on the screen, placed by its card position.
class QRDecoLayoutItemView : public Component {
public:
    void Init(Weak<IDecoLayoutInputReceiver> receiver, const QRDecoLayoutItem& item);
    void SetPosition(Vec2 card);
    void SetSize(float width, float height);
    void SetBlocked(bool isBlocked);
    bool IsBlocked() const;
    void BringToFront();
    void StartBeginSelectingAnimation();

    void Describe(Fields& fields) override;

protected:
    Ref<RectTransform> layerTransform;
    Ref<QRDecoInputHandler> decoInputHandler;
    Ref<Q7Image> overlayImageForBlocked;
    Ref<QRDecoLayoutItemAnimator> itemAnimator;
};

/// A stamp: its picture.
class QRDecoLayoutImageItemView : public QRDecoLayoutItemView {
public:
    void Init(Weak<IDecoLayoutInputReceiver> receiver, const QRDecoLayoutItem& item, Ref<Sprite> sprite);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> image;
};

/// A decoration of words. Nothing makes one yet; the card's layout has room for them.
class QRDecoLayoutTextItemView : public QRDecoLayoutItemView {
public:
    void Init(Weak<IDecoLayoutInputReceiver> receiver, const QRDecoLayoutItem& item, const std::string& message);

    void Describe(Fields& fields) override;

private:
    Ref<Text> text;
};

/// The remove button of the selection box.
class QRDecoLayoutItemUI : public Component {
public:
    void Init(Callback<void()> onTapRemove);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> removeButton;
};

/// Makes and keeps the stamps' views, one for each stamp on the card.
class QRDecoItemEntityController : public Component {
public:
    void Init(Callback<void()> onTapRemove);
    Ref<QRDecoLayoutImageItemView> InstantiateImageItem(Weak<IDecoLayoutInputReceiver> receiver,
                                                        const QRDecoLayoutItem& item, Ref<Sprite> sprite);
    void DisposeItem(const QRDecoLayoutItem& item);
    /// Each view's overlay shows exactly when its stamp is blocked.
    void UpdateBlockedAll(const std::vector<QRDecoLayoutItem>& items);
    Ref<QRDecoLayoutItemView> GetItemView(const QRDecoLayoutItem& item) const;
    /// All stamps at once; the frame is the card's.
    void SetVisible(bool show);
    bool IsVisible() const;

    void Describe(Fields& fields) override;

private:
    Ref<Node> decorationImageObject;
    Ref<Node> decorationTextObject;
    Ref<RectTransform> decorationParent;
    Ref<QRDecoLayoutItemUI> itemUI;
    std::map<QRDecoLayoutItemData*, Ref<QRDecoLayoutItemView>> views;
};

/// A corner of a rectangle, and a point that keeps its place from it.
class QRDecoRectEdge {
public:
    enum class AnchorEdge { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

    QRDecoRectEdge(AnchorEdge anchor, Vec2 offset);
    /// Throws for an anchor that is no corner.
    static Vec2 GetDirection(AnchorEdge anchor);
    void UpdatePosition(float width, float height);
    Vec2 Position() const { return position; }

private:
    Vec2 position{};
    Vec2 direction;
    Vec2 offset;
};

/// What the selection box shows: where and how large, and whether its remove button is there.
class QRDecoBoundingBoxModel {
public:
    static constexpr Color DefaultColor = Color::White();
    static constexpr Color BlockedColor = Color::White();

    QRDecoBoundingBoxModel(QRDecoRectEdge::AnchorEdge anchor, Vec2 offset) : removeButtonPosition(anchor, offset) {}

    void SetSelecting() { IsShowBoundingBox = IsShowRemoveButton = true; }
    void SetMoving()
    {
        IsShowBoundingBox = true;
        IsShowRemoveButton = false;
    }
    void SetDisabled() { IsShowBoundingBox = IsShowRemoveButton = false; }
    void SetBoundingBoxSize(float width, float height);
    void UpdatePosition(Vec2 card) { position = card; }
    Vec2 GetBoundingBoxPosition() const { return position; }
    Vec2 GetRemoveButtonPosition() const { return position + removeButtonPosition.Position(); }
    static Color GetBoundingBoxColor(bool isBlocked) { return isBlocked ? BlockedColor : DefaultColor; }

    bool IsShowRemoveButton = false;
    bool IsShowBoundingBox = false;
    float Width = 0;
    float Height = 0;

private:
    QRDecoRectEdge removeButtonPosition;
    Vec2 position{};
};

/// The box around the selected stamp and its remove button, on the screen.
class QRDecoBoundingBoxView : public Component {
public:
    void UpdateVisible(bool showBox, bool showRemoveButton);
    void UpdateBoundingBoxSize(float width, float height);
    void UpdateBoundingBoxColor(const Color& color);
    void UpdatePosition(Vec2 boxCard, Vec2 removeButtonCard);

    void Describe(Fields& fields) override;

private:
    Ref<RectTransform> layerTransform;
    Ref<RectTransform> boundingBoxRectTransform;
    Ref<Graphic> boundingBoxImage;
    Ref<RectTransform> removeButtonRectTransform;
    Ref<Node> removeButtonObject;
    float boxMargin = 10;
};

/// Follows the editor's selection with the box: shown while a stamp is selected, without its remove button while
/// the stamp is held.
class QRDecoBoundingBoxController : public Component {
public:
    void Init();
    void OnGenerateDecoItem(const QRDecoLayoutItemData& selected);
    void OnBeginSelecting(const QRDecoLayoutItemData& selected);
    void OnBeginMove();
    void OnMove(const QRDecoLayoutItemData& selected);
    void OnEndMoveAndTap(const QRDecoLayoutItemData& selected);
    void OnEndSelecting();

    const QRDecoBoundingBoxModel& Model() const { return *model; }

    void Describe(Fields& fields) override;

private:
    void Redraw();
    void UpdateBoundingBoxSize(float width, float height);
    void UpdatePosition(Vec2 card);
    void UpdateColor(bool isBlocked);

    QRDecoRectEdge::AnchorEdge removeButtonAnchor = QRDecoRectEdge::AnchorEdge::TopRight;
    Vec2 removeButtonOffset{};
    Ref<QRDecoBoundingBoxView> boundingBoxView;
    std::optional<QRDecoBoundingBoxModel> model;
};

} // namespace Verant::Pomlet
