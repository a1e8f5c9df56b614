/*
 * Draws the level-up bonus screen with its two tabs, the next level's rewards and the Diz Power
 * recovery. SetValue stores the figures and callbacks in values and fills both tabs from them, so
 * it has to run before a tab is shown. The screen changes nothing in the model itself: taps go out
 * through the callbacks in values, and new Diz Power figures come in through UpdateHp. Two limits
 * matter throughout: hpMax is the player's own maximum, which a recovery may exceed, and MaxHp is
 * the ceiling for everyone.
 */
#include "app/levelbonus/LevelUpBonusLayer.h"

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/ui/header/Gauges.h"
#include "app/ui/widgets/CountingTimeText.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "common/common.pb.h"
#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "item/user_item.pb.h"
#include "master/item_master.pb.h"
#include "user/user.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* BalloonOpenState = "Open";
constexpr std::int64_t OneDayMillis = 24LL * 60 * 60 * 1000;

} // namespace

REGISTER_COMPONENT(LevelUpBonusItem);
REGISTER_COMPONENT(LevelUpBonusLayer);

void LevelUpBonusItem::Describe(Fields& fields)
{
    FIELDS(thumbnail, gpObject, gpText, itemsObject, itemsText, line);
}

// An id the master does not know keeps its row: the id stands in for the name and no thumbnail is
// requested. GP is recognised by the item's name and gets a layout of its own, so 100 of it reads
// "100GP", while 3 of another item show its name with "×3" on the line below.
void LevelUpBonusItem::Setup(const std::string& id, int qty, const ItemMasterRepository& items, bool isLast)
{
    const auto item = items.GetOrDefault(id);
    if (item)
        thumbnail->SetItemThumbnailAsync(item->category(), IconSize::S, id);
    line->SetActive(!isLast);
    const std::string name = item ? item->name() : id;
    const bool isGp = name == "GP";
    gpObject->SetActive(isGp);
    itemsObject->SetActive(!isGp);
    if (isGp)
        gpText->SetText(Format("{0}GP", qty));
    else
        itemsText->SetText(name + "\n×" + std::to_string(qty));
}

void LevelUpBonusLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, levelToggle, hpToggle, levelContent, hpContent, levetText, gauge, level, levelUpBonusScroll,
           levelUpBonusItemLayout, levelUpBonusItem, levelMaxText, staminaSlider, staminaText, currentValueText,
           recoveryValueText, messageText, recoveryCountingTimeText, recoveryButton, disable, recoveryItemButton,
           itemStockText, maxContent, notMaxContent, cautionNote, balloon, playBalloonButton, rimitedBalloon,
           recorveryItemDisable);
}

void LevelUpBonusLayer::SetValue(Values newValues, const ItemMasterRepository& items)
{
    // The setup methods below read values rather than parameters, so it has to be replaced first.
    values = std::move(newValues);
    balloon->GetNode().SetActive(false);
    SetupLevelInfos(items);
    SetupStaminaRecovery();
}

void LevelUpBonusLayer::SetupLevelInfos(const ItemMasterRepository& items)
{
    // Without level info the player counts as level 1 with nothing needed, which the gauge below
    // draws as full.
    const int playerLevel = values.levelInfo ? values.levelInfo->level() : 1;
    const int exp = values.levelInfo ? values.levelInfo->exp() : 0;
    const int needExp = values.levelInfo ? values.levelInfo->need_exp() : 0;
    levetText->SetText(std::to_string(playerLevel));
    // At the highest level the gauge is full and says so.
    level->SetActive(needExp == 0);
    // The zero test also avoids a division by zero, and the casts keep the fraction: 30 of 120
    // gives 0.25, where whole numbers would give 0.
    gauge->SetValue(needExp == 0 ? 1.0f : static_cast<float>(exp) / static_cast<float>(needExp), true, 0);
    // This text depends on the rewards being empty, not on the experience needed, so it can differ
    // from the full gauge above.
    levelMaxText->GetNode().SetActive(values.rewards.empty());
    levelUpBonusItem->SetActive(false);
    // Two rewards or fewer fit as they are, and the list stands still.
    levelUpBonusScroll->SetEnabled(values.rewards.size() > 2);
    levelUpBonusScroll->ScrollToTop();
    // Rows from an earlier SetValue go first, or the new ones would be added to them.
    levelUpBonusItemLayout->DestroyChildren();
    for (std::size_t index = 0; index < values.rewards.size(); ++index) {
        const auto& reward = values.rewards[index];
        const Ref<LevelUpBonusItem> made = Instantiate(levelUpBonusItem, levelUpBonusItemLayout);
        made->SetActive(true);
        made->Setup(reward->item_id(), reward->qty(), items, index + 1 == values.rewards.size());
    }
}

void LevelUpBonusLayer::SetupStaminaRecovery()
{
    if (values.itemHeaderOpen)
        values.itemHeaderOpen(values.itemStock);
    // Items come before GP: with at least one in stock the item button stands alone, and the GP
    // button appears when there are none.
    const bool withItems = values.itemStock >= 1;
    recoveryItemButton->GetNode().SetActive(withItems);
    recoveryButton->GetNode().SetActive(!withItems);
    // A potion that expires within a day is worth a word before it is lost.
    const bool expiresSoon =
        withItems && !values.expiringItems.empty() &&
        TimeUtility::GetCurrentUnixTimestampMillis() + OneDayMillis > values.expiringItems.front()->exp_dt();
    // The test looks at the first entry alone, so the list has to start with the potion that
    // expires soonest.
    rimitedBalloon->GetNode().SetActive(expiresSoon);
    if (expiresSoon)
        rimitedBalloon->Play(BalloonOpenState);
    // With no item in stock the button is hidden and counts as switched on; otherwise the ceiling
    // alone decides, since GP plays no part in it.
    SetSwitchedOn(*recoveryItemButton, !withItems || values.hp < MaxHp, OffTap::Refused, recorveryItemDisable.Get());
    itemStockText->SetText(Localize("1本"));
    // The GP button stands covered while the player lacks the GP, or Diz Power is at the ceiling.
    SetSwitchedOn(*recoveryButton, !values.notHaveGp && values.hp < MaxHp, OffTap::Refused, disable.Get());
    if (values.hp < MaxHp) {
        recoveryCountingTimeText->StopCount();
        const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
        // A moment already past counts as 0, and part of a second is dropped: 90,500 ms ahead
        // starts the count at 90.
        recoveryCountingTimeText->SetValue(
            static_cast<int>(std::max<std::int64_t>(0, values.recoveryTime.UnixMilliseconds() - now) / 1000), true);
        recoveryCountingTimeText->StartCount();
        maxContent->SetActive(values.isHpMax);
        notMaxContent->SetActive(!values.isHpMax);
        int amount = values.hpMax;
        // A recovery adds the whole hpMax, cut off at the ceiling. With a ceiling of 999 and hpMax
        // 120, 100 gains the full 120, while 950 gains 49 and shows the caution.
        const bool capped = values.hp + values.hpMax > MaxHp;
        cautionNote->SetActive(capped);
        if (capped)
            amount = MaxHp - values.hp;
        messageText->SetText(Localize("Diz Powerを{1}回復できます。", values.cost, amount));
    } else {
        maxContent->SetActive(true);
        notMaxContent->SetActive(false);
        cautionNote->SetActive(false);
        messageText->SetText(Localize("HPwrが上限に達しているため\n回復できません。"));
    }
    UpdateHp(values.hp, values.hpMax);
}

// Runs from SetValue and again whenever the model's Diz Power changes. It redraws the figures
// alone; the buttons and messages stay as SetValue left them. The slider's upper end is at least
// 1, so that a maximum of 0 still gives it a range, and a value above hpMax fills the slider and
// is coloured in the text.
void LevelUpBonusLayer::UpdateHp(int hp, int hpMax)
{
    staminaSlider->SetRange(0, static_cast<float>(std::max(hpMax, 1)));
    staminaSlider->SetValue(static_cast<float>(std::min(hp, hpMax)));
    staminaText->SetText(hp > hpMax ? Format("<color=#fff840>{0}</color>/{1}", hp, hpMax)
                                    : Format("{0}/{1}", hp, hpMax));
    currentValueText->SetText(std::to_string(hp));
    // With a ceiling of 999 and hpMax 120, 100 reads "220 (+120)", 950 reads "999 (+49)" and 1005
    // reads "1005 (+0)". The 999 in the last branch is fixed text and has to match MaxHp.
    if (hp + hpMax < MaxHp)
        recoveryValueText->SetText(Format("{0} (+{1})", hp + hpMax, hpMax));
    else if (hp > MaxHp)
        recoveryValueText->SetText(Format("{0} (+0)", hp));
    else
        recoveryValueText->SetText(Format("999 (+{0})", MaxHp - hp));
}

void LevelUpBonusLayer::ShowLevelContent()
{
    // Setting the toggles runs their change as a tap would, when it changes them.
    hpToggle->SetIsOn(false);
    levelToggle->SetIsOn(true);
    // A toggle that already stood right runs no handler, so the contents and the header's tab are
    // set here as well. If the handler did run, the balloon's saved flag keeps it from playing
    // twice.
    levelContent->SetActive(true);
    hpContent->SetActive(false);
    if (values.onTab)
        values.onTab(true);
    PlayBalloonOnce();
}

void LevelUpBonusLayer::OnLevelToggle(bool on)
{
    // Switching tabs changes both toggles; the one that goes on does all the work, so going off is
    // ignored.
    if (!on)
        return;
    if (values.itemHeaderClose)
        values.itemHeaderClose();
    levelContent->SetActive(true);
    hpContent->SetActive(false);
    if (values.onTab)
        values.onTab(true);
    // A balloon left from an earlier visit to the tab is taken away before the first-time check.
    balloon->GetNode().SetActive(false);
    PlayBalloonOnce();
}

void LevelUpBonusLayer::OnHpToggle(bool on)
{
    if (!on)
        return;
    levelContent->SetActive(false);
    hpContent->SetActive(true);
    if (values.onTab)
        values.onTab(false);
    if (values.itemHeaderOpen)
        values.itemHeaderOpen(values.itemStock);
}

void LevelUpBonusLayer::PlayBalloonOnce()
{
    // The balloon tells of the level tab by itself only the first time; its button replays it at any time.
    if (!values.localData || values.localData->GetValue<bool>(LocalSaveKey::isOpenedLevelUpBonusBalloon, false))
        return;
    PlayBalloon();
    values.localData->SetBool(LocalSaveKey::isOpenedLevelUpBonusBalloon, true);
}

void LevelUpBonusLayer::PlayBalloon()
{
    // SetValue and OnLevelToggle switch the node off, so it has to be on again before the
    // animation plays.
    balloon->GetNode().SetActive(true);
    balloon->Play(BalloonOpenState);
}

// The items' header is not asked for here, because SetValue has already done so; if the toggle
// changes, OnHpToggle asks again and the handler copes with both.
void LevelUpBonusLayer::ShowHpRecoverContent()
{
    levelToggle->SetIsOn(false);
    hpToggle->SetIsOn(true);
    levelContent->SetActive(false);
    hpContent->SetActive(true);
    if (values.onTab)
        values.onTab(false);
}

void LevelUpBonusLayer::OnRecoveryButton(bool withItem)
{
    // A yes recovers, or tells what is short, and the screen goes with its headers either way.
    if (values.popupGp)
        values.popupGp(withItem, {this, [this, withItem] {
                                      // The recovery starts before Close, while the header that
                                      // the handler passes on to it is still up.
                                      if (values.onRecoverHp)
                                          values.onRecoverHp(withItem, values.itemStock);
                                      Close();
                                  }});
}

Task<> LevelUpBonusLayer::OnOpen()
{
    // The tabs listen from the start, since the opening tab is set while the screen comes in.
    levelToggle->OnValueChanged(this, [this](bool on) { OnLevelToggle(on); });
    hpToggle->OnValueChanged(this, [this](bool on) { OnHpToggle(on); });
    co_await ScalePopupLayer::OnOpen();
    // The buttons are connected once the base class has finished opening, unlike the tabs above.
    closeButton->OnClick(this, [this] { Close(); });
    playBalloonButton->OnClick(this, [this] { PlayBalloon(); });
    recoveryButton->OnClick(this, [this] { OnRecoveryButton(false); });
    recoveryItemButton->OnClick(this, [this] { OnRecoveryButton(true); });
}

} // namespace Verant::Pomlet
