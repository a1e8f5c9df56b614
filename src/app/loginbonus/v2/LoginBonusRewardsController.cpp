/*
 * Turns the model's reward list into cells on screen and lands a stamp on today's cell after a
 * delay. The controller's Init must finish with true before GenerateRewards is called, since it
 * loads the model, hides the sample nodes and creates the cancellation source. GenerateRewards
 * then takes positions from the layout settings, has the generator copy a template per reward, and
 * passes today's cell to the delayed animation. Dispose cancels that delay. The tap receiver
 * stands apart from this flow and only forwards presses.
 */
#include "app/loginbonus/v2/LoginBonusRewardsController.h"

#include "app/core/extensions/AnimatorExtension.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/loginbonus/v2/LoginBonusRewardItems.h"
#include "app/loginbonus/v2/LoginBonusRewardsModel.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/system/TouchEffectLayer.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

#include "loginbonus/loginbonus.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LoginBonusRewardCellLayoutSettings);
REGISTER_COMPONENT(LoginBonusRewardGenerator);
REGISTER_COMPONENT(LoginBonusRewardAnimator);
REGISTER_COMPONENT(LoginBonusRewardsController);
REGISTER_COMPONENT(LoginBonusTapReceiver);

void LoginBonusRewardCellLayoutSettings::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(cellOrigin, cellSizeTransform, columns, cellPadding);
    OPTIONAL_FIELDS(cellAlignment, isCentered, jointView, omitLastJoint);
}

// Must run before GetRewardCellLayoutInfo, which builds its grid from this count. The origin node
// only marks a position, so it is hidden.
void LoginBonusRewardCellLayoutSettings::Init(int count)
{
    rewardCount = count;
    cellOrigin->SetActive(false);
}

LoginBonusRewardCellLayoutInfo LoginBonusRewardCellLayoutSettings::GetRewardCellLayoutInfo() const
{
    const Vec2 origin = cellOrigin->AnchoredPosition();
    // The interval is the step from one cell to the next, so the padding is added to the size: a
    // cell 100 wide with a padding of 10 steps by 110.
    const CellGrid grid{.columns = columns,
                        .count = rewardCount,
                        .isCentered = isCentered,
                        .alignment = cellAlignment,
                        .origin = {origin.x, origin.y, 0},
                        .interval = cellSizeTransform->Size() + cellPadding,
                        .omitLastJoint = omitLastJoint};
    // The joint view needs the gap before the generator picks a direction and copies it along with
    // a cell.
    if (jointView)
        jointView->Init(cellPadding);
    return LoginBonusRewardCellLayoutInfo(grid, static_cast<bool>(jointView));
}

void LoginBonusRewardItemList::Add(const Ref<LoginBonusV2RewardItem>& item, bool isCurrent)
{
    rewardItems.push_back(item);
    // Should several rewards be flagged as today, the last one added is kept here.
    if (isCurrent)
        currentRewardItem = item;
}

Vec2 LoginBonusRewardItemList::CurrentRewardStampPosition() const
{
    // Without a current cell this gives the zero vector, which looks like a real position, so
    // callers check for a current reward first.
    return currentRewardItem ? currentRewardItem->GetStampLocalPosition() : Vec2{};
}

ILoginBonusRewardAnimateHandler* LoginBonusRewardItemList::RewardAnimateHandler() const
{
    // Null both when there is no current cell and when its class lacks the handler, as with
    // LoginBonusV2CountRewardItem.
    return dynamic_cast<ILoginBonusRewardAnimateHandler*>(currentRewardItem.Get());
}

void LoginBonusRewardGenerator::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(templatesParent, rewardCellTemplate, rewardCellParent);
    OPTIONAL_FIELDS(uniqueLastCellTemplate, thumbnailLayoutSettings, spriteSetting);
}

void LoginBonusRewardGenerator::Init()
{
    templatesParent->SetActive(false);
}

Ref<Node> LoginBonusRewardGenerator::GetTemplate(std::size_t index, std::size_t count) const
{
    // With 7 rewards, index 6 gives 6 + 1 == 7 and takes the unique last template if one is set;
    // indexes 0 to 5 take the ordinary one.
    return index + 1 == count && uniqueLastCellTemplate ? uniqueLastCellTemplate : rewardCellTemplate;
}

const LoginBonusRewardItemSpriteSettings* LoginBonusRewardGenerator::GetItemSpriteSettings(int cellNumber) const
{
    return spriteSetting ? spriteSetting->GetItemSpriteSettings(cellNumber) : nullptr;
}

LoginBonusRewardItemList LoginBonusRewardGenerator::GenerateRewards(const std::vector<Ref<LogboRewardData>>& rewards,
                                                                    const LoginBonusRewardCellLayoutInfo& layout,
                                                                    const Ref<LoginBonusRewardJointView>& jointView)
{
    LoginBonusRewardItemList list;
    // Stops at the shorter of the two lists, so a reward without a place gets no cell. The last
    // template is still judged by the full number of rewards.
    for (std::size_t index = 0; index < rewards.size() && index < layout.CellLayouts().size(); ++index) {
        const LogboRewardData& reward = *rewards[index];
        const LoginBonusRewardCellLayout& place = layout.CellLayouts()[index];
        // The joint belongs to the cell template, so the copy made next carries the joint of its own direction.
        if (jointView)
            jointView->UpdateJointView(place.GetJointDirection());
        const Ref<Node> cell = Instantiate(GetTemplate(index, rewards.size()), Ref<Node>(rewardCellParent->GetNode()));
        // Switched on explicitly, so that a template stored inactive still yields a visible cell.
        cell->SetActive(true);
        RectTransform::Of(*cell)->SetAnchoredPosition(Vec2(place.CellPosition()));
        const Ref<LoginBonusV2RewardItem> item = cell->Get<LoginBonusV2RewardItem>();
        // Sprite settings are looked up by the reward's own number, not by its index in the list.
        item->Init(reward, GetItemSpriteSettings(reward.Number()), thumbnailLayoutSettings);
        list.Add(item, reward.IsToday());
    }
    return list;
}

void LoginBonusRewardAnimator::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(animator, rectTransform);
}

// Keeps the stamp hidden until Play. When there is no effect layer, touchEffectLayer stays empty
// and PlayEffect does nothing.
void LoginBonusRewardAnimator::Init(ILayerHandler& layers, ISoundHandler& sound)
{
    soundHandler = &sound;
    rectTransform->SetActive(false);
    if (const Ref<RectTransform> effects = layers.GetLayerCanvasTransform(LayerType::Effect))
        touchEffectLayer = effects->GetNode().GetInChildren<TouchEffectLayer>(Search::IncludeInactive);
}

void LoginBonusRewardAnimator::Play(Vec2 position)
{
    if (soundHandler)
        soundHandler->PlaySystemSe(SeType::LoginBonus);
    rectTransform->SetActive(true);
    // Made the last sibling at play time, so that cells generated earlier under the same parent do
    // not come after it.
    rectTransform->GetNode().SetAsLastSibling();
    rectTransform->SetAnchoredPosition(position);
    // The end clip is started from the callback handed to the start clip, so the two play in
    // sequence.
    AnimatorExtension::Play(animator, AnimationStartName, 0, {},
                            {this, [this] { AnimatorExtension::Play(animator, AnimationEndName); }});
}

void LoginBonusRewardAnimator::PlayEffect(float scale)
{
    if (const Ref<TouchEffectLayer> effect = touchEffectLayer.Lock())
        effect->PlayEffectToPosition(rectTransform->ScreenBounds().Center(), scale);
}

void LoginBonusRewardsController::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(rewardLayoutSettings, rewardGenerator, rewardAnimator);
}

Task<bool> LoginBonusRewardsController::Init(const IGetLoginBonusV2Handlers& handlers, LoginBonusData data,
                                             Ref<const ::loginbonus::MasterLogboInfo> master)
{
    const auto model = Make<LoginBonusRewardsModel>(handlers, std::move(data));
    // Done before the model is awaited, so the stamp is already hidden while an advent calendar
    // waits for the server.
    rewardAnimator->Init(handlers.GetLayerHandler(), handlers.GetSoundHandler());
    return InitAsync(model, std::move(master));
}

Task<bool> LoginBonusRewardsController::InitAsync(Ref<LoginBonusRewardsModel> model,
                                                  Ref<const ::loginbonus::MasterLogboInfo> master)
{
    if (!co_await model->Init(master))
        co_return false;
    // Tied to this component's lifetime, so the pending stamp is cancelled either by Dispose or
    // when the component goes away.
    animationCancellationTokenSource = CancellationSource(Lifetime());
    rewardLayoutSettings->Init(static_cast<int>(model->RewardDataList().size()));
    rewardGenerator->Init();
    // Assigned last, because IsInitialized reads this field: it stays false while loading and
    // after a failed load.
    rewardsModel = model;
    co_return true;
}

void LoginBonusRewardsController::GenerateRewards()
{
    const LoginBonusRewardItemList cells = rewardGenerator->GenerateRewards(
        rewardsModel->RewardDataList(), rewardLayoutSettings->GetRewardCellLayoutInfo(),
        rewardLayoutSettings->JointView());
    if (!rewardsModel->ExistsCurrentReward())
        return;
    // Not awaited, so GenerateRewards returns as soon as the cells exist. The position is computed
    // now, while the cell is passed on as a weak reference.
    PlayRewardAnimationAfterWait(cells.CurrentRewardStampPosition(), cells.CurrentRewardItem(),
                                 animationCancellationTokenSource.Token())
        .Forget();
}

Task<> LoginBonusRewardsController::PlayRewardAnimationAfterWait(Vec2 position, Weak<LoginBonusV2RewardItem> current,
                                                                 CancellationToken cancellation)
{
    // The token is checked only here. A cancel during the wait skips sound, stamp and cell
    // animation together; once the stamp has started, Dispose no longer stops it.
    if (co_await WasCancelled(Delay(rewardsModel->GetRewardAnimationWaitTime(), cancellation)))
        co_return;
    rewardAnimator->Play(position);
    // The cell may have been destroyed during the wait; the stamp then still plays, but no cell
    // reacts.
    if (const Ref<LoginBonusV2RewardItem> cell = current.Lock()) {
        if (auto* handler = dynamic_cast<ILoginBonusRewardAnimateHandler*>(cell.Get()))
            handler->OnStartRewardAnimation();
    }
}

void LoginBonusRewardsController::Dispose()
{
    animationCancellationTokenSource.Cancel();
}

void LoginBonusTapReceiver::Init(ILoginBonusTapReceiver& receiver)
{
    tapReceiver = &receiver;
    // The interface says nothing about lifetime, so the receiver is also tracked weakly as an
    // Object. One that is not an Object leaves this empty, and its presses are ignored.
    receiverLifetime = dynamic_cast<Object*>(&receiver);
}

void LoginBonusTapReceiver::OnPointerDown(PointerEvent& /*event*/)
{
    if (tapReceiver && receiverLifetime)
        tapReceiver->OnTap();
}

} // namespace Verant::Pomlet
