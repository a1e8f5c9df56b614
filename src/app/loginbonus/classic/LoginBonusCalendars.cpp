/*
 * Lays out the classic login bonus calendars and plays the animation of today's reward. Setup
 * walks the days in order, copies hidden templates for them and compares the cell number with the
 * user's current one to tell past, present and coming days. If today's reward was just granted, it
 * also leaves an effect waiting and sets isPlayRewardAnimation; StartRewardAnimation does nothing
 * without both, so it has to follow Setup. The limited and new year's calendars share SetupCells,
 * while the advent calendar also needs the server's status of its doors.
 */
#include "app/loginbonus/classic/LoginBonusCalendars.h"

#include "app/loginbonus/LoginBonusLayerConfig.h"
#include "app/loginbonus/classic/LoginBonusCalendarCells.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/schedules/LoginBonusMasterRepository.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include "loginbonus/loginbonus.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LoginBonusAsset);
REGISTER_COMPONENT(LoginBonusLimitedAsset);
REGISTER_COMPONENT(LoginBonusNewYearLimitedAsset);
REGISTER_COMPONENT(LoginBonusAdventLimitedAsset);

namespace {

constexpr float CurtainSeconds = 0.1f;
constexpr float CurtainAlpha = 0.5f;
constexpr Vec3 FlowerScale{0.95f, 0.95f, 1};

/// A day's reward was granted at today's login and has not been shown yet.
bool IsGranted(const ::loginbonus::UserLogboInfo& user)
{
    return user.cell_item_id_size() > 0;
}

/// The master of a day's one item; null for a box or an item that the master lacks.
Ref<const ::master::ClientItemMst> SingleItem(const MasterHandler& master, const ::loginbonus::CellInfo& cell)
{
    return cell.cel_items_size() == 1 ? master.Item().GetOrDefault(cell.cel_items(0).cell_item_id()) : nullptr;
}

/// The configuration of the calendar whose record this is.
std::optional<LoginBonusLayerConfig> ConfigOf(const MasterHandler& master, const ::loginbonus::UserLogboInfo& user)
{
    // The first row with the id counts. No such row, or a configuration that cannot be parsed,
    // gives none, and the callers then leave the texts of the scene as they are.
    const auto& rows = master.LoginBonus().Masters();
    const auto row =
        std::ranges::find_if(rows, [&](const auto& item) { return item->mst_logbo_id() == user.mst_logbo_id(); });
    if (row == rows.end())
        return std::nullopt;
    return LoginBonusLayerConfig::Parse((*row)->logbo_config());
}

void FadeCurtain(const Ref<Graphic>& curtain, float alpha)
{
    if (!curtain)
        return;
    // A fade still running would go on changing the same colour, so it ends before the new one
    // starts.
    Tweens::Kill(curtain.Get());
    Tweens::Tint(curtain, Color{0, 0, 0, alpha}, CurtainSeconds);
}

void Hide(const Ref<Component>& component)
{
    if (component)
        component->SetActive(false);
}

void SetPosition(Node& node, Vec3 position)
{
    node.SetLocalPosition(position);
}

} // namespace

// The flower calendar

void LoginBonusAsset::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(rewardList, rewardCell, normalFlowerTemplate, specialFlowerTemplate, cellEffectTemplate);
    OPTIONAL_FIELDS(effectCompletionTemplate);
}

void LoginBonusAsset::OnCreate()
{
    // The template itself stays hidden; a copy is switched on by its own Setup.
    Hide(rewardCell);
}

Ref<Node> LoginBonusAsset::CreateFlower(const ::loginbonus::CellInfo& cell, const Ref<Node>& anchor) const
{
    const Ref<Node>& flowerTemplate = cell.cell_type() == "N" ? normalFlowerTemplate : specialFlowerTemplate;
    const Ref<Node> flower = Instantiate(flowerTemplate, anchor);
    flower->SetActive(true);
    flower->SetLocalPosition({});
    flower->SetLocalScale(FlowerScale);
    return flower;
}

void LoginBonusAsset::Setup(const std::vector<::loginbonus::CellInfo>& rewards, const ::loginbonus::UserLogboInfo& user,
                            const MasterHandler& /*master*/, const Ref<TouchEffectLayer>& touchEffectLayer,
                            const AdventCellStatuses& /*statuses*/, bool /*isHistory*/)
{
    const int today = user.current_cell_no();
    // Stops at the shorter list, so days without an anchor are left out.
    for (std::size_t index = 0; index < rewards.size() && index < rewardList.size(); ++index) {
        const ::loginbonus::CellInfo& cell = rewards[index];
        const Ref<Node>& anchor = rewardList[index];
        // With today at 3 and a fresh grant, days 1 and 2 get flowers, day 3 the waiting effect,
        // and day 4 onwards reward cells. Without a grant, day 3 gets a flower like the days
        // before it.
        if (cell.cell_no() == today && IsGranted(user)) {
            isPlayRewardAnimation = true;
            bonusCellEffect = Instantiate(cellEffectTemplate, anchor);
            bonusCellEffect->SetActive(true);
            bonusCellEffect->SetUp(touchEffectLayer);
            bonusCellEffect->Play("wait");
            const Ref<LoginBonusRewardItem> item = Instantiate(rewardCell, bonusCellEffect->CellParent());
            item->Setup(cell);
            if (const Ref<Node> flower = CreateFlower(cell, anchor)) {
                currentFlower = flower->GetInChildren<LoginBonusCellEffect>(Search::IncludeInactive);
                // The flower is in place from the start but waits in this state until the effect
                // has finished.
                if (currentFlower)
                    currentFlower->Play("none");
            }
        } else if (cell.cell_no() > today) {
            Instantiate(rewardCell, anchor)->Setup(cell);
        } else {
            CreateFlower(cell, anchor);
        }
    }
}

// Plays the states one after another: the effect's "appear", then the flower's "bloom", then
// "glitter" together with onComplete. Without a waiting effect it returns and onComplete is not
// called.
void LoginBonusAsset::StartRewardAnimation(Callback<> onComplete)
{
    if (!isPlayRewardAnimation || !bonusCellEffect)
        return;
    if (currentFlower)
        currentFlower->Play("none");
    bonusCellEffect->Play("appear", {this, [this, onComplete] {
                                         bonusCellEffect->Play("none");
                                         if (!currentFlower) {
                                             onComplete();
                                             return;
                                         }
                                         currentFlower->Play("bloom", {this, [this, onComplete] {
                                                                           currentFlower->Play("glitter");
                                                                           onComplete();
                                                                       }});
                                     }});
}

// The limited calendar

void LoginBonusLimitedAsset::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(rewardGroup, rewardCell, stampTemplate, boxTemplateN, boxTemplateR, boxTemplateS);
    OPTIONAL_FIELDS(rewardCellWide, extraCurtain);
}

void LoginBonusLimitedAsset::OnCreate()
{
    boxTable.clear();
    Hide(stampTemplate);
    Hide(rewardCell);
    Hide(LastCellTemplate());
    boxTable = {{"N", boxTemplateN}, {"R", boxTemplateR}, {"S", boxTemplateS}};
    FadeCurtain(extraCurtain, 0);
}

// The days wind: left to right, then right to left. Index 2 and index 3 both have an x of two
// paddings, and 3 / 3 = 1 puts index 3 one row down, right under index 2. Rows go down because y
// is negative. The joints drawn by the cells follow this order.
Vec3 LoginBonusLimitedAsset::CellPosition(std::size_t index)
{
    static constexpr float Columns[] = {0, kCellPaddingX, 2 * kCellPaddingX, 2 * kCellPaddingX, kCellPaddingX, 0};
    const float x = index < std::size(Columns) ? Columns[index] : 1.0f;
    const std::size_t row = index / 3;
    return {x, -kCellPaddingY * static_cast<float>(row), 0};
}

void LoginBonusLimitedAsset::Setup(const std::vector<::loginbonus::CellInfo>& rewards,
                                   const ::loginbonus::UserLogboInfo& user, const MasterHandler& master,
                                   const Ref<TouchEffectLayer>& touchEffectLayer,
                                   const AdventCellStatuses& /*statuses*/, bool isHistory)
{
    SetupCells(rewards, user, master, touchEffectLayer, isHistory);
}

void LoginBonusLimitedAsset::SetupCells(const std::vector<::loginbonus::CellInfo>& rewards,
                                        const ::loginbonus::UserLogboInfo& user, const MasterHandler& master,
                                        const Ref<TouchEffectLayer>& touchEffectLayer, bool isHistory)
{
    cells.clear();
    const int today = user.current_cell_no();
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        const ::loginbonus::CellInfo& cell = rewards[index];
        const bool isLast = index + 1 == rewards.size();
        // The last day may have a template of its own; if none is set, it uses the common one.
        const Ref<LoginBonusLimitedRewardItem>& cellTemplate =
            isLast && LastCellTemplate() ? LastCellTemplate() : rewardCell;
        const Ref<LoginBonusLimitedRewardItem> item = Instantiate(cellTemplate, rewardGroup);
        // A day of a rank with no box picture of its own shows no box.
        const auto box = boxTable.find(cell.cell_type());
        item->Setup(cell, SingleItem(master, cell), box != boxTable.end() ? box->second : nullptr);
        cells.push_back(item);
        SetPosition(item->GetNode(), PositionOf(index));

        // Outside the history, stamps appear only right after a grant. With today at 4 and a
        // grant, days 1 to 3 are stamped as done and day 4 waits for its animation; in the history
        // all four are done, and with neither no day is stamped.
        if (cell.cell_no() > today || !(isHistory || IsGranted(user)))
            continue;
        const Ref<LoginBonusCellEffect> stamp = Instantiate(stampTemplate, Ref<Node>(item->GetNode()));
        stamp->SetUp(touchEffectLayer);
        stamp->SetActive(true);
        if (cell.cell_no() != today || isHistory) {
            stamp->Play("done");
        } else {
            stamp->Play("wait");
            currentStamp = stamp;
            isPlayRewardAnimation = true;
        }
    }
}

Ref<LoginBonusLimitedRewardItem> LoginBonusLimitedAsset::GetDetailHitCell(const Camera& camera, Vec2 screenPoint) const
{
    // Days without an active tap area never match, so a single item is passed over; the result is
    // null when no box was hit.
    const auto hit = std::ranges::find_if(
        cells, [&](const Ref<LoginBonusLimitedRewardItem>& cell) { return cell->IsHitDetail(camera, screenPoint); });
    return hit != cells.end() ? *hit : nullptr;
}

void LoginBonusLimitedAsset::ShowExtraCurtain(bool show)
{
    FadeCurtain(extraCurtain, show ? CurtainAlpha : 0);
}

void LoginBonusLimitedAsset::StartRewardAnimation(Callback<> onComplete)
{
    if (!isPlayRewardAnimation || !currentStamp)
        return;
    currentStamp->Play("appear", {this, [this, onComplete] {
                                      // onComplete runs first and currentStamp is used right after
                                      // it, so onComplete must not take the stamp away.
                                      onComplete();
                                      currentStamp->Play("done");
                                  }});
}

// The new year's calendar

void LoginBonusNewYearLimitedAsset::Describe(Fields& fields)
{
    LoginBonusLimitedAsset::Describe(fields);
    OPTIONAL_FIELDS(rewardCellLast, attentionText, periodText, greetText);
}

void LoginBonusNewYearLimitedAsset::OnCreate()
{
    // With the field emptied, the base class skips its fade, and the curtain keeps the look it has
    // in the scene until ShowExtraCurtain is called.
    const Ref<Graphic> curtain = std::exchange(extraCurtain, nullptr);
    LoginBonusLimitedAsset::OnCreate();
    extraCurtain = curtain;
}

Vec3 LoginBonusNewYearLimitedAsset::CellPosition(std::size_t index)
{
    // Same winding as the limited calendar, carried on for a third row: index 6 is back at x 0,
    // two rows down, and index 7 stands one padding to its right.
    static constexpr float Columns[] = {0, kCellPaddingX, 2 * kCellPaddingX, 2 * kCellPaddingX, kCellPaddingX, 0,
                                        0, kCellPaddingX};
    const float x = index < std::size(Columns) ? Columns[index] : 1.0f;
    const std::size_t row = index / 3;
    return {x, -kCellPaddingY * static_cast<float>(row), 0};
}

void LoginBonusNewYearLimitedAsset::Setup(const std::vector<::loginbonus::CellInfo>& rewards,
                                          const ::loginbonus::UserLogboInfo& user, const MasterHandler& master,
                                          const Ref<TouchEffectLayer>& touchEffectLayer,
                                          const AdventCellStatuses& /*statuses*/, bool isHistory)
{
    // Unlike the advent calendar's period text, empty texts are written too and clear what the
    // scene had. The colour changes only if the configuration gives one.
    if (const auto config = ConfigOf(master, user)) {
        if (periodText)
            periodText->SetText(config->period_text);
        if (greetText)
            greetText->SetText(config->greeting_text);
        if (attentionText) {
            attentionText->SetText(config->attention_text);
            if (config->attention_color)
                attentionText->SetColor(*config->attention_color);
        }
    }
    SetupCells(rewards, user, master, touchEffectLayer, isHistory);
}

// The advent calendar

void LoginBonusAdventLimitedAsset::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(rewardGroup, rewardCell, stampTemplate, columnNum, cellPaddingX, cellPaddingY);
    OPTIONAL_FIELDS(periodText, overviewText, attentionText, extraCurtain);
}

void LoginBonusAdventLimitedAsset::OnCreate()
{
    Hide(stampTemplate);
    Hide(rewardCell);
    FadeCurtain(extraCurtain, 0);
}

Vec3 LoginBonusAdventLimitedAsset::CellPosition(std::size_t index, int columns, Vec2 padding)
{
    // Guards the division below against a column count of zero; the day then sits at the origin.
    if (columns <= 0)
        return {};
    const auto count = static_cast<std::size_t>(columns);
    const std::size_t row = index / count;
    // A plain grid in which every row runs left to right: with 5 columns, index 7 falls in column
    // 7 % 5 = 2 and row 7 / 5 = 1.
    return {padding.x * static_cast<float>(index % count), -padding.y * static_cast<float>(row), 0};
}

void LoginBonusAdventLimitedAsset::ShowExtraCurtain(bool show)
{
    FadeCurtain(extraCurtain, show ? CurtainAlpha : 0);
}

void LoginBonusAdventLimitedAsset::Setup(const std::vector<::loginbonus::CellInfo>& rewards,
                                         const ::loginbonus::UserLogboInfo& user, const MasterHandler& master,
                                         const Ref<TouchEffectLayer>& touchEffectLayer,
                                         const AdventCellStatuses& statuses, bool isHistory)
{
    if (const auto config = ConfigOf(master, user)) {
        if (attentionText) {
            attentionText->SetText(config->attention_text);
            if (config->attention_color)
                attentionText->SetColor(*config->attention_color);
        }
        // An empty text here keeps the one from the scene, whereas the attention text above is
        // replaced even by an empty one.
        if (overviewText && !config->overview_text.empty())
            overviewText->SetText(config->overview_text);
        if (periodText && !config->period_text.empty())
            periodText->SetText(config->period_text);
    }
    // Without the server's word on the doors no day is drawn.
    if (!statuses)
        return;
    const int today = user.current_cell_no();
    // Counts the days that are drawn, not those in the list, so a day without a status leaves no
    // gap: if day 2 of three has none, day 3 takes index 1.
    std::size_t index = 0;
    for (const ::loginbonus::CellInfo& cell : rewards) {
        const auto status =
            std::ranges::find(*statuses, cell.cell_no(), &::loginbonus::DateDesignatedLogboCellStatus::cell_no);
        if (status == statuses->end())
            continue;
        const Ref<LoginBonusAdventLimitedRewardItem> item = Instantiate(rewardCell, rewardGroup);
        // The last argument greys out the door of an earlier day that was not opened.
        item->Setup(cell, SingleItem(master, cell), status->is_opened(), cell.cell_no() < today);
        SetPosition(item->GetNode(), CellPosition(index, columnNum, {cellPaddingX, cellPaddingY}));
        item->ShowDoneStamp(false);
        ++index;

        // A stamp needs an opened door as well as a grant or the history, so a past day with a
        // closed door gets none.
        if (cell.cell_no() > today || !status->is_opened() || !(isHistory || IsGranted(user)))
            continue;
        // Earlier days, and all in the history, show the finished stamp at once; today's gets the
        // animated one.
        if (cell.cell_no() != today || isHistory) {
            item->ShowDoneStamp(true);
            continue;
        }
        const Ref<LoginBonusCellEffect> stamp = Instantiate(stampTemplate, Ref<Node>(item->GetNode()));
        stamp->SetUp(touchEffectLayer);
        stamp->SetActive(true);
        currentStamp = stamp;
        stamp->Play("wait");
        isPlayRewardAnimation = true;
        todayItem = item;
        // Setup has treated the cell as opened. Closing it again, after Setup and not before,
        // leaves a door for StartRewardAnimation to open.
        item->SetUnopenedImg();
        item->OpenCell(false);
    }
}

void LoginBonusAdventLimitedAsset::StartRewardAnimation(Callback<> onComplete)
{
    if (!isPlayRewardAnimation || !currentStamp)
        return;
    // The gift appears at the start of the stamp's animation, not at its end.
    if (todayItem)
        todayItem->OpenCell(true);
    currentStamp->Play("appear", {this, [this, onComplete] {
                                      onComplete();
                                      currentStamp->Play("done");
                                  }});
}

} // namespace Verant::Pomlet
