/*
 * Shows one creature's details: its look, level, gauges, birthday, sleep time and comment. `Setup`
 * fills everything from the creature's data and can run again while the screen is open. The lower
 * part folds out and in by animating the height of `contents`; `isOpenedDetail` says which way,
 * and `contentHeightOrigin` keeps the folded height that both directions are worked out from. When
 * `Setup` runs on an unfolded screen, it schedules a refit for the next frame.
 */
#include "app/storage/StoragePomletLayer.h"

#include "app/core/Birthday.h"
#include "app/core/TimeUtility.h"
#include "app/core/text/StringExtentions.h"
#include "app/localization/LocalizeManager.h"
#include "app/storage/StorageLayer.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "enum/pomlet_enum.pb.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.pb.h"

#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(StorageGauge);
REGISTER_COMPONENT(StoragePomletLayer);

namespace {

// The LL suffix makes the product 64-bit, matching the millisecond timestamps that it divides.
constexpr std::int64_t MillisecondsPerHour = 60LL * 60 * 1000;
constexpr float FoldMargin = 30;
/// A creature is tired from this strain up.
constexpr int StrainShown = 100;

} // namespace

void StorageGauge::Describe(Fields& fields)
{
    FIELDS(fill, label);
}

// Clamps, so a value of 1.2 shows as full and a negative one as empty. The label is set separately
// and is not limited.
void StorageGauge::SetValue(float value)
{
    fill->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

void StorageGauge::SetText(const std::string& text)
{
    label->SetText(text);
}

void StoragePomletLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(contents, fashionButtonRect, fashionButton, editButton, detailButton, detailArrow, detailText, bg,
           closeButton, photo, thumbnail, birthdayIcon, darkBirthdayIcon, anniversaryIcon, expGauge, satiationGauge,
           smellGauge, strainIcon, rows, nameText, birthdayText, levelText, totalExpText, congratsText, sleepText,
           commentText, commentRect, congratsGroup, sleepGroup, levelGroup, expGroup, darkBackground, hotelObjects);
}

Task<> StoragePomletLayer::OnOpen()
{
    SafeAreaExpansionBottom(*bg->Get<RectTransform>());
    closeButton->OnClick(this, [this] { Close(); });
    // A tap before `Setup` has given both a callback and a creature does nothing.
    editButton->OnClick(this, [this] {
        if (onEdit && pomletInfo)
            onEdit(pomletInfo);
    });
    fashionButton->OnClick(this, [this] {
        if (onFashionButtonTapped && pomletInfo)
            onFashionButtonTapped(pomletInfo);
    });
    detailButton->OnClick(this, [this] {
        if (isOpenedDetail)
            CloseDetail();
        else
            OpenDetail();
    });
    // Kept because `Setup` recolours the label; each new name starts from this colour rather than
    // from that of the previous name.
    defaultNameColor = nameText->GetColor();
    co_await AbstractSubLayer::OnOpen();
}

// Needs a non-null creature, while `species` and `levels` may be empty: they fall back to the
// ordinary look and an empty experience gauge.
void StoragePomletLayer::Setup(PomletInfoRef pomlet, Ref<const ::master::ClientPomletMaster> species,
                               Callback<void(PomletInfoRef)> edit, Callback<void(PomletInfoRef)> fashion,
                               const LevelLookup& levels, bool enablePomletLevel)
{
    pomletInfo = std::move(pomlet);
    onEdit = std::move(edit);
    onFashionButtonTapped = std::move(fashion);
    const ::pomlet::PomletInfo& info = *pomletInfo;
    // A species that the master lacks counts as an ordinary one.
    const bool dark = species && species->category() == ::pomlet_enum::YAMI;
    darkBackground->SetActive(dark);
    levelGroup->SetActive(enablePomletLevel);
    expGroup->SetActive(enablePomletLevel);
    if (!enablePomletLevel)
        sleepGroup->SetSiblingIndex(5);
    nameText->SetText(OthersText(info.name()));
    nameText->SetColor(StringExtentions::ToPomletNameDisplayColor(info.name(), defaultNameColor));
    ShowLevel(levels);
    // The gauges take a fraction and the data holds percent: a smell of 45 fills 0.45 and reads
    // 45%.
    smellGauge->SetValue(info.smell_info().smell() / 100.0f);
    smellGauge->SetText(Format("{0}%", info.smell_info().smell()));
    satiationGauge->SetValue(info.feed_info().satiation() / 100.0f);
    satiationGauge->SetText(Format("{0}%", info.feed_info().satiation()));
    commentText->SetText(OthersText(info.comment()));

    // An unsynchronised clock passes 0 as the current time, which `SleepTime` turns into 0 days
    // and 0 hours.
    const auto [days, hours] =
        SleepTime(info, TimeUtility::IsSynchronised() ? TimeUtility::GetCurrentUnixTimestampMillis() : 0);
    sleepText->SetText(Localize("{0}日{1}時間", days, hours));
    ShowBirthday(dark);
    anniversaryIcon->SetActive(false);
    // The new comment may need a different height. The fold is checked again after the wait, so
    // closing the detail in the meantime cancels the refit.
    if (isOpenedDetail)
        RefitNextFrame().Forget();
    StoragePomletPicture::Show(*thumbnail, *photo, info, !info.thumb_url().empty());
    strainIcon->SetActive(info.strain_value() >= StrainShown);
    for (const Ref<Node>& object : hotelObjects)
        object->SetActive(info.at_vox_hotel());
}

// Gives the progress from the current level's threshold to the next one. With thresholds of 100
// and 200, a total of 150 gives 50 / 100 = 0.5. Missing experience data, a missing lookup or an
// unknown current level gives 0.
float StoragePomletLayer::GainRate(const ::pomlet::PomletInfo& pomlet, const LevelLookup& levels)
{
    if (!pomlet.has_exp())
        return 0;
    const int level = pomlet.exp().level();
    const std::int64_t total = pomlet.exp().lifetime_total();
    const auto current = levels ? levels(level) : nullptr;
    if (!current)
        return 0;
    const auto next = levels(level + 1);
    // No next level means that the highest one is reached, so the gauge is full.
    if (!next)
        return 1;
    // Equal thresholds would divide by zero below; a total exactly on the next threshold also
    // gives 0.
    if (next->exp() == total || next->exp() == current->exp())
        return 0;
    return static_cast<float>(total - current->exp()) / static_cast<float>(next->exp() - current->exp());
}

// Only a creature in storage with a start time has slept. Partial hours are dropped: 99,000,000 ms
// is 27.5 hours, which gives 27 and so 1 day and 3 hours. A start later than `now` counts as zero.
std::pair<int, int> StoragePomletLayer::SleepTime(const ::pomlet::PomletInfo& pomlet, std::int64_t now)
{
    if (pomlet.member_status() != ::pomlet_enum::IN_STORAGE || pomlet.sleep_start_time() < 1)
        return {0, 0};
    const std::int64_t hours = std::max<std::int64_t>(0, now - pomlet.sleep_start_time()) / MillisecondsPerHour;
    return {static_cast<int>(hours / 24), static_cast<int>(hours % 24)};
}

void StoragePomletLayer::ShowLevel(const LevelLookup& levels)
{
    const ::pomlet::PomletInfo& info = *pomletInfo;
    const int level = info.has_exp() ? info.exp().level() : 1;
    const std::int64_t total = info.has_exp() ? info.exp().lifetime_total() : 0;
    const float rate = GainRate(info, levels);
    levelText->SetText(std::to_string(level));
    totalExpText->SetText(Localize("{0} EXP", total));
    expGauge->SetValue(rate);
    // Rounded down, so 0.999 reads 99% and 100% appears only once the gauge is full.
    expGauge->SetText(Format("{0}%", static_cast<int>(std::floor(rate * 100))));
}

// Without a synchronised clock the date stays blank and the icons and congratulations are hidden.
// The congratulation text is written only on the day itself, as its group is hidden otherwise.
void StoragePomletLayer::ShowBirthday(bool dark)
{
    const std::string offset = TimeUtility::GetLocalTimeZoneOffsetToUtc();
    const DateTime birth =
        TimeUtility::ToLocalTime(TimeUtility::ServerTimeToUtcDateTime(pomletInfo->birth_time()), offset);
    const bool synchronised = TimeUtility::IsSynchronised();
    birthdayText->SetText(synchronised ? TimeUtility::ToPomletBirthdayString(birth, offset) : std::string());
    const bool today = synchronised && Birthday::IsBirthday(birth, offset);
    birthdayIcon->SetActive(today && !dark);
    darkBirthdayIcon->SetActive(today && dark);
    congratsGroup->SetActive(today);
    if (today)
        congratsText->SetText(TimeUtility::ToPomletBirthdayCongratsString(birth, offset));
}

// Leaves room for the fashion button or for the part of the comment that does not fit its box,
// whichever is larger, plus the margin. With a folded height of 400, a button of 80 and 120 of
// hidden text, it is the larger of 510 and 550.
float StoragePomletLayer::TargetHeight() const
{
    const float hidden = std::max(0.0f, commentText->PreferredHeight(commentRect->Width()) - commentRect->Height());
    return std::max(contentHeightOrigin + fashionButtonRect->Height() + FoldMargin,
                    contentHeightOrigin + hidden + FoldMargin);
}

void StoragePomletLayer::TweenHeight(float target, float seconds)
{
    // Two running tweens would both set the height. The new one starts from the current height, so
    // reversing halfway does not jump.
    heightTween.Kill();
    heightTween = Tweens::Value(
        this, contents->Height(), target, seconds, [this](float height) { contents->SetHeight(height); },
        Ease::OutSine);
}

void StoragePomletLayer::OpenDetail()
{
    if (isOpenedDetail)
        return;
    // Must be read before the tween starts, because `TargetHeight` adds to it and `CloseDetail`
    // returns to it.
    contentHeightOrigin = contents->Height();
    detailText->SetText(Localize("閉じる"));
    detailArrow->SetLocalEuler({0, 0, 180});
    isOpenedDetail = true;
    TweenHeight(TargetHeight(), InTransitionDuration());
}

// Works from the stored folded height, not the current one, so repeated refits do not add up.
void StoragePomletLayer::RefitDetail()
{
    if (isOpenedDetail)
        TweenHeight(TargetHeight(), InTransitionDuration());
}

void StoragePomletLayer::CloseDetail()
{
    if (!isOpenedDetail)
        return;
    isOpenedDetail = false;
    detailText->SetText(Localize("もっと見る"));
    detailArrow->SetLocalEuler({0, 0, 0});
    TweenHeight(contentHeightOrigin, OutTransitionDuration());
}

Task<> StoragePomletLayer::RefitNextFrame()
{
    co_await DelayFrames(1);
    RefitDetail();
}

} // namespace Verant::Pomlet
