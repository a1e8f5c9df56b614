/*
 * Draws the trick list and the details panel from data that the opener hands over. The list's
 * Setup copies a row template for each level, and each row copies a cell template for each trick;
 * a tap travels back through onDetail with the trick's data and the button's place. The level to
 * celebrate goes down the same way and picks the animations, then the row to scroll to. The list's
 * buttons look at their callbacks when tapped, so Setup may run after OnOpen. Both layers report
 * their closing from OnClose, once.
 */
#include "app/zodovodi/ZodOvodiListLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ZodOvodiListLayoutItemCell);
REGISTER_COMPONENT(ZodOvodiListLayoutItem);
REGISTER_COMPONENT(ZodOvodiListLayer);
REGISTER_COMPONENT(ZodOvodiDetailLayer);

namespace {

// These names go to the animators' Play as they stand, so a state renamed in a template must be
// renamed here too.
constexpr const char* LevelFirstState = "ZodOvodiFirst_in";
constexpr const char* LevelSecondState = "ZodOvodiSecond_in";
constexpr const char* SkillOpenState = "ZodOvodiThird_in";
constexpr const char* SkillLockedState = "ZodOvodiThird_disable_in";

} // namespace

// A trick's button

void ZodOvodiListLayoutItemCell::Describe(Fields& fields)
{
    FIELDS(detailButton, skillNameText, newIconObject, voxImage, defaultButtonColor, disableLevelButtonColor,
           disableLockButtonColor, defaultButtonTextColor, disableLevelButtonTextColor, disableLockButtonTextColor,
           levelThirdAnimation);
}

Task<> ZodOvodiListLayoutItemCell::PlayUntilEnd(std::string state)
{
    // The waiting lambda holds its own reference to the animator. The animator is on only while
    // the state plays and is switched off at its end, as Setup leaves it for a cell without
    // animation.
    const Ref<Animator> animation = levelThirdAnimation;
    animation->SetEnabled(true);
    animation->Play(state);
    co_await WaitUntil(this, [animation] { return animation->NormalizedTime() >= 1; });
    animation->SetEnabled(false);
}

void ZodOvodiListLayoutItemCell::Setup(const ZodOvodiListLayoutItemData& data, bool isLevelOpen,
                                       Callback<void(ZodOvodiListLayoutItemData, Vec3)> onDetail, bool showAnimation)
{
    skillNameText->SetText(data.skillName);
    newIconObject->SetActive(data.isNew);
    voxImage->SetActive(data.isVoxMemberOnly);
    levelThirdAnimation->SetEnabled(false);
    // A level not reached, or a club trick out of reach, looks low; one of a reached level not learnt, locked.
    Color button = defaultButtonColor;
    Color text = defaultButtonTextColor;
    // The club test comes before the lock test, so a club trick that a member has not learnt yet
    // also takes these colours, not the locked ones.
    if (!isLevelOpen || (data.isVoxMemberOnly && !data.isSkillOpen)) {
        button = disableLevelButtonColor;
        text = disableLevelButtonTextColor;
    } else if (!data.isSkillOpen) {
        button = disableLockButtonColor;
        text = disableLockButtonTextColor;
    }
    // A button without a graphic keeps its look; the text is still coloured below.
    if (const Ref<Graphic> face = detailButton->Get<Graphic>())
        Q7Button::SetGraphicColor(*face, button);
    skillNameText->SetColor(text);
    // A trick that arrives with its level pops in, bright when learnt and dim when not.
    if (showAnimation)
        PlayUntilEnd(data.isSkillOpen ? SkillOpenState : SkillLockedState).Forget();
    // The data and the callback are captured as copies, since the references given to Setup end
    // long before a tap.
    detailButton->OnClick(this, [this, data, onDetail] {
        // The place is read at the tap, as scrolling moves the button after Setup.
        onDetail(data, detailButton->GetNode().WorldPosition());
        // The mark goes from this button; the trick stays new for this opening.
        newIconObject->SetActive(false);
    });
}

// A level's row

void ZodOvodiListLayoutItem::Describe(Fields& fields)
{
    FIELDS(levelActiveText, levelInactiveText, levelActiveObject, lineTopObject, innerLineTopObject, lineBottomObject,
           innerLineBottomObject, enableLevelObject, levelFirstAnimation, levelSecondAnimation, cellParent,
           cellTemplate);
}

Task<> ZodOvodiListLayoutItem::PlayUntilEnd(Ref<Animator> animation, std::string state)
{
    animation->SetEnabled(true);
    animation->Play(state);
    co_await WaitUntil(this, [animation] { return animation->NormalizedTime() >= 1; });
    animation->SetEnabled(false);
}

void ZodOvodiListLayoutItem::Setup(const ZodOvodiListLayoutData& data, const ZodOvodiListLayoutData* next,
                                   Callback<void(ZodOvodiListLayoutItemData, Vec3)> onDetail, bool isFirst,
                                   int showLevelUpAnimationLevel)
{
    level = data.level;
    cellTemplate->SetActive(false);
    cellParent->DestroyChildren();
    // Levels start to animate from 2: -1 means that nothing is celebrated, and reaching level 1 is
    // no rise. The two row animations at the end keep the same bound.
    const bool celebrated = showLevelUpAnimationLevel > 1 && showLevelUpAnimationLevel == data.level;
    for (const ZodOvodiListLayoutItemData& skill : data.skills) {
        const Ref<ZodOvodiListLayoutItemCell> made = Instantiate(cellTemplate, Ref<Node>(cellParent));
        made->SetActive(true);
        made->Setup(skill, data.isLevelOpen, onDetail, celebrated);
    }
    levelActiveText->SetText(std::to_string(data.level));
    levelInactiveText->SetText(std::to_string(data.level));
    levelActiveText->GetNode().SetActive(data.isLevelOpen);
    levelInactiveText->GetNode().SetActive(!data.isLevelOpen);
    levelActiveObject->SetActive(data.isLevelOpen);
    enableLevelObject->SetActive(data.isLevelOpen);
    // The outer lines depend on whether a neighbour exists, the inner ones on whether the lower of
    // the two levels is open. With row 3 open and row 5 closed, row 3 shows its bottom line and
    // row 5 its top line, both without the inner one, so the two halves of a joint agree.
    lineTopObject->SetActive(!isFirst);
    innerLineTopObject->SetActive(!isFirst && data.isLevelOpen);
    lineBottomObject->SetActive(next != nullptr);
    innerLineBottomObject->SetActive(next && next->isLevelOpen);
    levelFirstAnimation->SetEnabled(false);
    levelSecondAnimation->SetEnabled(false);
    // The level just reached arrives, and the line runs down to it from the level right below it.
    if (showLevelUpAnimationLevel >= 2 && data.level == showLevelUpAnimationLevel)
        PlayUntilEnd(levelSecondAnimation, LevelSecondState).Forget();
    // With 5 celebrated, the row of level 4 plays this state while the row of level 5 plays the
    // one above.
    if (showLevelUpAnimationLevel >= 2 && data.level + 1 == showLevelUpAnimationLevel)
        PlayUntilEnd(levelFirstAnimation, LevelFirstState).Forget();
}

// The list

void ZodOvodiListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, helpButton, scroll, layout, row, detailBackground, detailSkillButton, detailSkillNameText,
           voxImage, detailCloseButton);
}

void ZodOvodiListLayer::Setup(const std::vector<ZodOvodiListLayoutData>& source,
                              Callback<void(ZodOvodiListLayoutItemData, Vec3)> onDetail, Callback<> help,
                              Callback<> close, Callback<> detailClose, int showLevelUpAnimationLevel)
{
    onHelp = std::move(help);
    onClose = std::move(close);
    onDetailClose = std::move(detailClose);
    HideDetailBackground();
    row->SetActive(false);
    // Rows from an earlier Setup are destroyed first, so that calling it again replaces the list
    // and does not lengthen it.
    for (const Ref<ZodOvodiListLayoutItem>& shown : rows)
        shown->GetNode().Destroy();
    rows.clear();
    for (std::size_t index = 0; index < source.size(); ++index) {
        const Ref<ZodOvodiListLayoutItem> made = Instantiate(row, layout);
        made->SetActive(true);
        // The row reads the next level's data only during this call and keeps no pointer to them,
        // so the source need not outlive Setup. The last row gets null and draws no line
        // downwards.
        made->Setup(source[index], index + 1 < source.size() ? &source[index + 1] : nullptr, onDetail, index == 0,
                    showLevelUpAnimationLevel);
        rows.push_back(made);
    }
    ScrollToLevelLater(showLevelUpAnimationLevel).Forget();
}

Task<> ZodOvodiListLayer::ScrollToLevelLater(int showLevelUpAnimationLevel)
{
    // The list starts at the top in any case, and stays there when no level is celebrated.
    scroll->ScrollToTop();
    if (showLevelUpAnimationLevel < 1 || rows.empty())
        co_return;
    // The rows have their sizes once they have been laid out.
    co_await DelayFrames(2, Lifetime());
    // A level without a row falls back to the last row.
    const auto found = std::ranges::find(rows, showLevelUpAnimationLevel, &ZodOvodiListLayoutItem::Level);
    const std::size_t index = found == rows.end() ? rows.size() - 1 : static_cast<std::size_t>(found - rows.begin());
    // The first two rows show from the top; a later one shows with the half of the row above it.
    if (index < 2)
        co_return;
    const Ref<RectTransform> content = scroll->Content();
    // Both rectangles are measured in the content's own space, so the present scroll offset does
    // not enter the result.
    const Rect above = RectTransform::Of(rows[index - 1]->GetNode())->BoundsIn(*content);
    const Rect whole = RectTransform::Of(content->GetNode())->BoundsIn(*content);
    // Here y grows upwards, so y plus height is a top edge. With the content's top at 0 and the
    // row above reaching from -300 to -200, this gives 0 + 200 + 50 = 250, which puts the middle
    // of that row at the top of the view.
    const float fromTop = (whole.y + whole.height) - (above.y + above.height) + above.height * 0.5f;
    // Near the end of the list the wanted offset can exceed what the view can scroll: 250 with a
    // range of 180 becomes 180. The horizontal offset stays as it is.
    scroll->SetOffset({scroll->Offset().x, std::clamp(fromTop, 0.0f, scroll->Range().y)});
}

void ZodOvodiListLayer::ShowDetailBackground(Vec3 worldPosition, const std::string& skillName, bool isVoxMemberOnly)
{
    detailBackground->SetActive(true);
    // A world position, because it was taken from a cell's node, whose parent is not this
    // button's.
    detailSkillButton->SetWorldPosition(worldPosition);
    detailSkillNameText->SetText(skillName);
    voxImage->SetActive(isVoxMemberOnly);
}

void ZodOvodiListLayer::HideDetailBackground()
{
    detailBackground->SetActive(false);
}

Task<> ZodOvodiListLayer::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    detailCloseButton->OnClick(this, [this] {
        if (onDetailClose)
            onDetailClose();
    });
    // The button only asks for the close. The opener is told in OnClose, so it also hears of a
    // close that begins elsewhere.
    closeButton->OnClick(this, [this] { Close(); });
    helpButton->OnClick(this, [this] {
        if (onHelp)
            onHelp();
    });
}

Task<> ZodOvodiListLayer::OnClose(CloseMode mode)
{
    // Taken out before it is called, so it runs once even if closing comes round again. It runs
    // ahead of the base class, so the opener lets the details and the ticker go as the list starts
    // to leave.
    if (const Callback<> closing = std::exchange(onClose, {}))
        closing();
    co_await AbstractSubLayer::OnClose(mode);
}

// The details

void ZodOvodiDetailLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(nameText, descriptionText, voxImage, closeButton);
}

void ZodOvodiDetailLayer::Setup(const ZodOvodiListLayoutItemData& data, Callback<> close)
{
    onClose = std::move(close);
    nameText->SetText(data.skillTitle);
    descriptionText->SetText(data.skillDiscription);
    voxImage->SetActive(data.isVoxMemberOnly);
}

Task<> ZodOvodiDetailLayer::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    closeButton->OnClick(this, [this] { Close(); });
}

Task<> ZodOvodiDetailLayer::OnClose(CloseMode mode)
{
    // The opener's callback hides the list's dimming, and running it first clears the list before
    // the wait for the panel's own closing.
    if (const Callback<> closing = std::exchange(onClose, {}))
        closing();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
