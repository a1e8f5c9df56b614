/*
 * Shows the stamps on screen, turns touches on them into movements in card units, and draws the
 * selection box. QRDecoItemEntityController copies a template node for an item and keeps the view
 * under the item's address; the view's Init passes the receiver and the item on to its input
 * handler, which then reports presses and drags. The box controller writes each change to its
 * model first and then pushes it to its view. Positions stay in card units until a node is placed.
 * Init has to come before the other calls, since it sets up the receiver, the resting scale and
 * the box's model.
 */
#include "app/qr/deco/QRDecoItemViews.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Error.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

// QRDecoLayoutItemView is not in this list; its image and text kinds are.
REGISTER_COMPONENT(QRDecoStampSettings);
REGISTER_COMPONENT(QRDecoBlockAreaHolder);
REGISTER_COMPONENT(QRDecoLayoutItemAnimator);
REGISTER_COMPONENT(QRDecoInputHandler);
REGISTER_COMPONENT(QRDecoLayoutImageItemView);
REGISTER_COMPONENT(QRDecoLayoutTextItemView);
REGISTER_COMPONENT(QRDecoLayoutItemUI);
REGISTER_COMPONENT(QRDecoItemEntityController);
REGISTER_COMPONENT(QRDecoBoundingBoxView);
REGISTER_COMPONENT(QRDecoBoundingBoxController);

namespace {

/// Where a card point lies on the screen, for a view whose rectangle fills it.
Vec2 ScreenOf(Vec2 card, RectTransform& filled)
{
    return ProfileCardViewUtils::ConvertScreenPosition(card, Screen::Size(), filled.Size());
}

} // namespace

void QRDecoStampSettings::Describe(Fields& fields)
{
    FIELDS(rectTransform, stampImage);
}

float QRDecoStampSettings::Width() const
{
    return rectTransform->Width();
}

float QRDecoStampSettings::Height() const
{
    return rectTransform->Height();
}

Ref<Sprite> QRDecoStampSettings::GetSprite() const
{
    return stampImage->GetSprite();
}

void QRDecoBlockAreaHolder::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(blockArea);
}

QRDecoBlockArea QRDecoBlockAreaHolder::GetBlockArea() const
{
    // The holder's own rectangle is the card, whose bottom left corner is the card's origin.
    RectTransform& card = *RectTransform::Of(GetNode());
    // Bounds are measured from the card's pivot, so the corner is subtracted to count from the
    // bottom left. For a 400 by 600 card with a centred pivot the corner is (-200, -300), and an
    // area centred on the pivot comes out at (200, 300).
    const Vec2 origin = card.LocalRect().Min();
    std::vector<QRDecoRect> rects;
    // Empty entries are skipped, and with no areas the result blocks nothing.
    for (const Ref<RectTransform>& area : blockArea) {
        if (!area)
            continue;
        const Rect bounds = area->BoundsIn(card);
        rects.push_back({.position = bounds.Center() - origin, .width = bounds.width, .height = bounds.height});
    }
    return QRDecoBlockArea(std::move(rects));
}

void QRDecoLayoutItemAnimator::Describe(Fields& fields)
{
    FIELDS(target);
    OPTIONAL_FIELDS(animationVolume, animationDuration);
}

void QRDecoLayoutItemAnimator::Init(Vec3 scale)
{
    defaultScale = scale;
}

void QRDecoLayoutItemAnimator::StartAnimation()
{
    // A pop still running is ended first, so a quick second touch starts from the resting scale
    // and not from a half-pushed one.
    StopAnimation();
    // With the default volume of -0.1 and a resting scale of 1 the push is -0.1 on each axis: the
    // stamp dips a little smaller and springs back.
    popTweener = Tweens::PunchScale(*target, defaultScale * animationVolume, animationDuration, 1, 1);
}

void QRDecoLayoutItemAnimator::StopAnimation()
{
    if (!popTweener.IsActive())
        return;
    popTweener.Kill();
    popTweener = {};
    // A killed tween can leave the node in the middle of its pop, so the resting scale is written
    // back by hand.
    target->SetLocalScale(defaultScale);
}

void QRDecoInputHandler::Describe(Fields& fields)
{
    FIELDS(filledRectTransform);
}

void QRDecoInputHandler::Init(Weak<IDecoLayoutInputReceiver> inputReceiver, Weak<QRDecoLayoutItemView> itemView,
                              QRDecoLayoutItem record)
{
    receiver = std::move(inputReceiver);
    view = std::move(itemView);
    item = std::move(record);
}

Vec2 QRDecoInputHandler::CardPoint(Vec2 screen) const
{
    return ProfileCardViewUtils::ConvertPositionOnProfileCard(screen, Screen::Size(), filledRectTransform->Size());
}

Vec2 QRDecoInputHandler::TakeMovement(Vec2 screen)
{
    // The exchange stores the new point and hands back the old one, so no distance is counted
    // twice. A press at x 100, a drag to 130 and a release at 150 give 30 and then 20, together
    // the full 50.
    const Vec2 delta = screen - std::exchange(lastScreen, screen);
    return ProfileCardViewUtils::ConvertDeltaOnProfileCard(delta, Screen::Size(), filledRectTransform->Size());
}

void QRDecoInputHandler::OnPointerDown(PointerEvent& event)
{
    pressed = true;
    // Without this the first drag step would be measured from where the previous press ended.
    lastScreen = event.position;
    if (const Ref<IDecoLayoutInputReceiver> to = receiver.Lock())
        to->OnPointerDown(CardPoint(event.position), view.Lock(), item);
}

void QRDecoInputHandler::OnBeginDrag(PointerEvent& event)
{
    // A drag without a press is dropped. The movement is taken only when there is a receiver to
    // get it, so lastScreen does not advance otherwise.
    if (const Ref<IDecoLayoutInputReceiver> to = receiver.Lock(); to && pressed)
        to->OnBeginDrag(TakeMovement(event.position));
}

void QRDecoInputHandler::OnDrag(PointerEvent& event)
{
    if (const Ref<IDecoLayoutInputReceiver> to = receiver.Lock(); to && pressed)
        to->OnDrag(TakeMovement(event.position));
}

void QRDecoInputHandler::OnPointerUp(PointerEvent& event)
{
    // The flag is cleared before the receiver is called, and a release with no press before it is
    // ignored.
    if (!std::exchange(pressed, false))
        return;
    if (const Ref<IDecoLayoutInputReceiver> to = receiver.Lock())
        to->OnPointerUp(TakeMovement(event.position));
}

void QRDecoLayoutItemView::Describe(Fields& fields)
{
    FIELDS(layerTransform, decoInputHandler, overlayImageForBlocked, itemAnimator);
}

void QRDecoLayoutItemView::Init(Weak<IDecoLayoutInputReceiver> receiver, const QRDecoLayoutItem& item)
{
    // The handler gets only a weak reference to the view, because the view already holds the
    // handler and two strong ones would keep each other alive.
    decoInputHandler->Init(std::move(receiver), Weak<QRDecoLayoutItemView>(this), item);
    SetPosition(item->Position());
    SetSize(item->width, item->height);
    itemAnimator->Init();
}

void QRDecoLayoutItemView::SetPosition(Vec2 card)
{
    RectTransform::Of(GetNode())->SetScreenPosition(ScreenOf(card, *layerTransform));
}

void QRDecoLayoutItemView::SetSize(float width, float height)
{
    // Unlike the position, the size is passed on unconverted: card units serve directly as the
    // rectangle's units.
    RectTransform::Of(GetNode())->SetSize({width, height});
}

void QRDecoLayoutItemView::SetBlocked(bool isBlocked)
{
    overlayImageForBlocked->GetNode().SetActive(isBlocked);
}

bool QRDecoLayoutItemView::IsBlocked() const
{
    // The overlay's own active flag is the only record of the state here. Asking for the node's
    // own flag keeps the answer independent of SetVisible, which switches the parent.
    return overlayImageForBlocked->GetNode().IsActiveSelf();
}

void QRDecoLayoutItemView::BringToFront()
{
    // Only the place among the siblings changes; the item's order is not touched here.
    GetNode().SetAsLastSibling();
}

void QRDecoLayoutItemView::StartBeginSelectingAnimation()
{
    itemAnimator->StartAnimation();
}

void QRDecoLayoutImageItemView::Describe(Fields& fields)
{
    // The base's fields must be described too, or the layer, input handler, overlay and animator
    // that its Init uses would not be filled in.
    QRDecoLayoutItemView::Describe(fields);
    FIELDS(image);
}

void QRDecoLayoutImageItemView::Init(Weak<IDecoLayoutInputReceiver> receiver, const QRDecoLayoutItem& item,
                                     Ref<Sprite> sprite)
{
    image->SetEnabled(true);
    image->SetSprite(std::move(sprite));
    QRDecoLayoutItemView::Init(std::move(receiver), item);
}

void QRDecoLayoutTextItemView::Describe(Fields& fields)
{
    QRDecoLayoutItemView::Describe(fields);
    FIELDS(text);
}

void QRDecoLayoutTextItemView::Init(Weak<IDecoLayoutInputReceiver> receiver, const QRDecoLayoutItem& item,
                                    const std::string& message)
{
    text->SetEnabled(true);
    text->SetText(message);
    QRDecoLayoutItemView::Init(std::move(receiver), item);
}

void QRDecoLayoutItemUI::Describe(Fields& fields)
{
    FIELDS(removeButton);
}

void QRDecoLayoutItemUI::Init(Callback<void()> onTapRemove)
{
    removeButton->SetOnClick(std::move(onTapRemove));
}

void QRDecoItemEntityController::Describe(Fields& fields)
{
    FIELDS(decorationImageObject, decorationTextObject, decorationParent, itemUI);
}

void QRDecoItemEntityController::Init(Callback<void()> onTapRemove)
{
    // This node is the template for the copies and is never shown itself.
    decorationImageObject->SetActive(false);
    decorationTextObject->SetActive(false);
    itemUI->Init(std::move(onTapRemove));
    views.clear();
}

Ref<QRDecoLayoutImageItemView> QRDecoItemEntityController::InstantiateImageItem(Weak<IDecoLayoutInputReceiver> receiver,
                                                                                const QRDecoLayoutItem& item,
                                                                                Ref<Sprite> sprite)
{
    const Ref<Node> copy = Instantiate(decorationImageObject, Ref<Node>(decorationParent->GetNode()));
    // The copy is made from a template that Init switched off, so it has to be switched on.
    copy->SetActive(true);
    const Ref<QRDecoLayoutImageItemView> view = copy->Get<QRDecoLayoutImageItemView>();
    view->Init(std::move(receiver), item, std::move(sprite));
    // The key is the address of the item's data, so later calls must pass the same shared item; an
    // equal copy would not be found.
    views[item.get()] = view;
    return view;
}

void QRDecoItemEntityController::DisposeItem(const QRDecoLayoutItem& item)
{
    const auto found = views.find(item.get());
    if (found == views.end())
        return;
    if (found->second)
        found->second->GetNode().Destroy();
    // The entry has to go along with the node: a later item could be allocated at the same address
    // and would find the dead view.
    views.erase(found);
}

void QRDecoItemEntityController::UpdateBlockedAll(const std::vector<QRDecoLayoutItem>& items)
{
    for (const QRDecoLayoutItem& item : items) {
        // Items without a view are passed over.
        if (const Ref<QRDecoLayoutItemView> view = GetItemView(item))
            view->SetBlocked(item->isBlocked);
    }
}

Ref<QRDecoLayoutItemView> QRDecoItemEntityController::GetItemView(const QRDecoLayoutItem& item) const
{
    const auto found = views.find(item.get());
    return found != views.end() ? found->second : nullptr;
}

void QRDecoItemEntityController::SetVisible(bool show)
{
    decorationParent->GetNode().SetActive(show);
}

bool QRDecoItemEntityController::IsVisible() const
{
    return decorationParent->GetNode().IsActiveSelf();
}

QRDecoRectEdge::QRDecoRectEdge(AnchorEdge anchor, Vec2 offset) : direction(GetDirection(anchor)), offset(offset) {}

Vec2 QRDecoRectEdge::GetDirection(AnchorEdge anchor)
{
    switch (anchor) {
    case AnchorEdge::TopLeft:
        return {-1, 1};
    case AnchorEdge::TopRight:
        return {1, 1};
    case AnchorEdge::BottomLeft:
        return {-1, -1};
    case AnchorEdge::BottomRight:
        return {1, -1};
    }
    // An enum can hold a number outside its named values; such an anchor matches no case and ends
    // here.
    throw std::invalid_argument("A selection box's corner must be one of its four corners");
}

void QRDecoRectEdge::UpdatePosition(float width, float height)
{
    // The result is relative to the box's centre. A 100 by 60 box with TopRight and offset (4, 4)
    // gives (54, 34); BottomLeft gives (-46, -26), since the offset is added as it is and not
    // mirrored.
    position = direction * Vec2(width / 2, height / 2) + offset;
}

void QRDecoBoundingBoxModel::SetBoundingBoxSize(float width, float height)
{
    Width = width;
    Height = height;
    removeButtonPosition.UpdatePosition(width, height);
}

void QRDecoBoundingBoxView::Describe(Fields& fields)
{
    FIELDS(layerTransform, boundingBoxRectTransform, boundingBoxImage, removeButtonRectTransform, removeButtonObject);
    OPTIONAL_FIELDS(boxMargin);
}

void QRDecoBoundingBoxView::UpdateVisible(bool showBox, bool showRemoveButton)
{
    boundingBoxRectTransform->GetNode().SetActive(showBox);
    removeButtonObject->SetActive(showRemoveButton);
}

void QRDecoBoundingBoxView::UpdateBoundingBoxSize(float width, float height)
{
    // The margin is shared by both sides: with the default 10, a 100 by 60 stamp gets a 110 by 70
    // box, 5 more on each side. The model keeps the size without it, so the remove button is
    // placed from the stamp's corner, not the drawn box's.
    boundingBoxRectTransform->SetSize({width + boxMargin, height + boxMargin});
}

void QRDecoBoundingBoxView::UpdateBoundingBoxColor(const Color& color)
{
    boundingBoxImage->SetColor(color);
}

void QRDecoBoundingBoxView::UpdatePosition(Vec2 boxCard, Vec2 removeButtonCard)
{
    boundingBoxRectTransform->SetScreenPosition(ScreenOf(boxCard, *layerTransform));
    removeButtonRectTransform->SetScreenPosition(ScreenOf(removeButtonCard, *layerTransform));
}

void QRDecoBoundingBoxController::Describe(Fields& fields)
{
    FIELDS(boundingBoxView);
    OPTIONAL_FIELDS(removeButtonAnchor, removeButtonOffset);
}

void QRDecoBoundingBoxController::Init()
{
    // The handlers below use the model without checking it, so none may run before this. A
    // repeated Init starts again with nothing selected.
    model.emplace(removeButtonAnchor, removeButtonOffset);
    model->SetDisabled();
    Redraw();
}

void QRDecoBoundingBoxController::Redraw()
{
    boundingBoxView->UpdateVisible(model->IsShowBoundingBox, model->IsShowRemoveButton);
}

void QRDecoBoundingBoxController::UpdateBoundingBoxSize(float width, float height)
{
    model->SetBoundingBoxSize(width, height);
    // This resizes the box but does not move the remove button on screen; that takes an
    // UpdatePosition afterwards.
    boundingBoxView->UpdateBoundingBoxSize(width, height);
}

void QRDecoBoundingBoxController::UpdatePosition(Vec2 card)
{
    model->UpdatePosition(card);
    boundingBoxView->UpdatePosition(model->GetBoundingBoxPosition(), model->GetRemoveButtonPosition());
}

void QRDecoBoundingBoxController::UpdateColor(bool isBlocked)
{
    boundingBoxView->UpdateBoundingBoxColor(QRDecoBoundingBoxModel::GetBoundingBoxColor(isBlocked));
}

void QRDecoBoundingBoxController::OnGenerateDecoItem(const QRDecoLayoutItemData& selected)
{
    model->SetSelecting();
    // Size goes before position, because the button's point is derived from the size. The other
    // way round, the button would be drawn at the corner of the previously selected stamp's size.
    UpdateBoundingBoxSize(selected.width, selected.height);
    UpdatePosition(selected.Position());
    UpdateColor(selected.isBlocked);
    Redraw();
}

void QRDecoBoundingBoxController::OnBeginSelecting(const QRDecoLayoutItemData& selected)
{
    // The stamp is under the finger here, so the remove button stays hidden until the release,
    // whereas a newly generated stamp shows it at once.
    model->SetMoving();
    UpdateBoundingBoxSize(selected.width, selected.height);
    UpdatePosition(selected.Position());
    UpdateColor(selected.isBlocked);
    Redraw();
}

void QRDecoBoundingBoxController::OnBeginMove()
{
    model->SetMoving();
    Redraw();
}

void QRDecoBoundingBoxController::OnMove(const QRDecoLayoutItemData& selected)
{
    // Neither visibility nor size changes during a move, so only position and colour are
    // refreshed.
    UpdatePosition(selected.Position());
    UpdateColor(selected.isBlocked);
}

void QRDecoBoundingBoxController::OnEndMoveAndTap(const QRDecoLayoutItemData& selected)
{
    // Runs for a release after a drag and after a plain tap alike, and brings the remove button
    // back. The size is still the one set when the selection began.
    model->SetSelecting();
    UpdatePosition(selected.Position());
    UpdateColor(selected.isBlocked);
    Redraw();
}

void QRDecoBoundingBoxController::OnEndSelecting()
{
    // Only the visibility is reset; the old size and position stay in the model until the next
    // selection overwrites them.
    model->SetDisabled();
    Redraw();
}

} // namespace Verant::Pomlet
