/*
 * Draws the storage screen and turns taps into callbacks. Rows enter through `Setup` or
 * `UpdateList`, and the grid's binder hands each one to a recycled cell, while the island slots
 * are filled separately by `SetupIslandPomlet`. Cells, slots, buttons and covers report back
 * through the `Actions` given to `Setup`, which has to run before `SetupIslandPomlet` because that
 * reads the stored level flag and category lookup. Cells and slots share one way of showing a
 * creature: the species' picture first, then the photo once it has loaded.
 */
#include "app/storage/StorageLayer.h"

#include "app/core/Birthday.h"
#include "app/core/TimeUtility.h"
#include "app/core/extensions/AnimatorExtension.h"
#include "app/core/text/StringExtentions.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "enum/pomlet_enum.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet {

using namespace StorageDefine;

REGISTER_COMPONENT(StorageListLayoutItem);
REGISTER_COMPONENT(StorageListLayout);
REGISTER_COMPONENT(StorageIslandPomlet);
REGISTER_COMPONENT(StorageVillaBalloonAnimationController);
REGISTER_COMPONENT(StorageLayer);

namespace {

// A creature without experience data counts as level 1.
std::string LevelText(const ::pomlet::PomletInfo& pomlet)
{
    return std::to_string(pomlet.has_exp() ? pomlet.exp().level() : 1);
}

// Birth time is converted to local time with the same offset that the birthday check receives, so
// both agree on where the day begins. It needs a synchronised clock, which `ShowBirthday` checks
// first.
bool IsBirthdayToday(const ::pomlet::PomletInfo& pomlet)
{
    const std::string offset = TimeUtility::GetLocalTimeZoneOffsetToUtc();
    const DateTime local = TimeUtility::ToLocalTime(TimeUtility::ServerTimeToUtcDateTime(pomlet.birth_time()), offset);
    return Birthday::IsBirthday(local, offset);
}

// Shows at most one of the two icons, chosen by the species' look. Until the clock is synchronised
// both stay hidden, and the short-circuit keeps the date from being worked out at all.
void ShowBirthday(Node& normal, Node& dark, const ::pomlet::PomletInfo& pomlet, bool isDarkSpecies)
{
    const bool birthday = TimeUtility::IsSynchronised() && IsBirthdayToday(pomlet);
    normal.SetActive(birthday && !isDarkSpecies);
    dark.SetActive(birthday && isDarkSpecies);
}

} // namespace

void StoragePomletPicture::Show(Q7Image& thumbnail, Q7RawImage& photo, const ::pomlet::PomletInfo& pomlet,
                                bool loadPhoto)
{
    // The species' picture stays up until the photo's callback hides it, so a photo that is slow
    // or never arrives still leaves something to see.
    thumbnail.GetNode().SetActive(true);
    thumbnail.SetPomletThumbnailAsync(pomlet.pomlet_id(), false, IconSize::S);
    photo.GetNode().SetActive(false);
    if (!loadPhoto || pomlet.image_url().empty()) {
        // As in `Clear`, the empty address drops a load for an earlier creature, whose photo would
        // otherwise appear over this one.
        photo.SetTextureAsync(std::string());
        return;
    }
    // The load can outlast the widgets, so the callback holds them weakly and tests each one
    // before touching it.
    const Weak<Q7Image> species = &thumbnail;
    const Weak<Q7RawImage> picture = &photo;
    photo.SetTextureAsync(pomlet.image_url(), 0, false, {&photo, [species, picture] {
                                                             if (picture)
                                                                 picture->GetNode().SetActive(true);
                                                             if (species)
                                                                 species->GetNode().SetActive(false);
                                                         }});
}

void StoragePomletPicture::Clear(Q7Image& thumbnail, Q7RawImage& photo)
{
    thumbnail.CancelLoad();
    thumbnail.GetNode().SetActive(false);
    // An empty address drops the download under way, so that it cannot land in a reused cell.
    photo.SetTextureAsync(std::string());
    photo.GetNode().SetActive(false);
}

// The cell

void StorageListLayoutItem::Describe(Fields& fields)
{
    FIELDS(selectButton, detailButton, nameText, levelGroup, levelText, islandFrame, photo, thumbnail, birthdayIcon,
           darkBirthdayIcon, emptyIcon, lockIcon, mainIcon, stayingIcon, cellCanvas, background, normalBackground,
           darkBackground, nameBackdrop);
}

// Runs again each time the list binds the cell. The callbacks are replaced every time but the
// buttons are wired once; the click handlers read the members when tapped, so they use the latest
// callbacks.
void StorageListLayoutItem::Initialize(Callback<> balloon, OnSelect select, bool levels)
{
    onPlayStayingHotelBalloon = std::move(balloon);
    onSelect = std::move(select);
    enablePomletLevel = levels;
    if (wired)
        return;
    wired = true;
    selectButton->OnClick(this, [this] { OnSelectTapped(); });
    detailButton->OnClick(this, [this] { OnDetailTapped(); });
}

// Needs a non-null row. Whatever one branch below shows or hides, the other sets too, since a
// recycled cell still carries the look of its previous row.
void StorageListLayoutItem::UpdateData(Ref<Row> row)
{
    currentRow = std::move(row);
    const Row& data = *currentRow;
    const bool hasPomlet = data.HasPomlet();
    detailButton->GetNode().SetActive(hasPomlet);
    emptyIcon->SetActive(data.status == ::pomlet_enum::EMPTY_SLOT);
    lockIcon->SetActive(data.status == ::pomlet_enum::OPENABLE_SLOT);
    // Slot 1 gets both the main icon and the island frame, slot 2 only the frame, and slot 0
    // neither.
    mainIcon->SetActive(data.slotNo == 1);
    islandFrame->SetActive(data.slotNo > 0);
    background->SetColor(data.status == ::pomlet_enum::OPENABLE_SLOT ? Define::STORAGE_PALE_GOLD : Color::White());

    std::string name;
    if (hasPomlet) {
        const ::pomlet::PomletInfo& pomlet = *data.pomletInfo;
        const bool dark = data.pomletCategory == ::pomlet_enum::YAMI;
        name = pomlet.name();
        // A photo is requested only when `thumb_url` is set; `Show` then loads `image_url`,
        // provided that is not empty either.
        StoragePomletPicture::Show(*thumbnail, *photo, pomlet, !pomlet.thumb_url().empty());
        ShowBirthday(*birthdayIcon, *darkBirthdayIcon, pomlet, dark);
        normalBackground->SetActive(!dark);
        darkBackground->SetActive(dark);
        levelGroup->SetActive(enablePomletLevel);
        levelText->SetText(LevelText(pomlet));
    } else {
        StoragePomletPicture::Clear(*thumbnail, *photo);
        birthdayIcon->SetActive(false);
        darkBirthdayIcon->SetActive(false);
        levelGroup->SetActive(false);
        darkBackground->SetActive(false);
        normalBackground->SetActive(true);
    }
    nameText->SetText(OthersText(name));
    cellCanvas->SetSortingOrder(data.frontCanvas ? Define::FRONT_CELL_SORTING_ORDER : Define::BACK_CELL_SORTING_ORDER);
    // Only a lifted cage leaves its screen's order, to stand over the list's dark cover; the others are drawn and
    // touched with the storage, so that a screen opened above it on the same layer covers them too.
    cellCanvas->SetOverrideSorting(data.frontCanvas);
    // A lifted cell's name starts from white, to stand against its backdrop and the dark cover,
    // and the others from gold; the helper decides the final colour from the name.
    nameText->SetColor(StringExtentions::ToPomletNameDisplayColor(name, data.frontCanvas ? Define::STORAGE_WHITE
                                                                                         : Define::STORAGE_GOLD));
    nameBackdrop->SetActive(hasPomlet && data.frontCanvas);
    // `hasPomlet` is tested first so that an empty or locked cage never reads `pomletInfo`.
    stayingIcon->SetActive(hasPomlet && data.pomletInfo->at_vox_hotel());
}

// Translates the row's status into the kind of tap that the handler gets. A status other than the
// three listed is ignored.
void StorageListLayoutItem::OnSelectTapped()
{
    // No row has been given to the cell yet, so there is nothing to report.
    if (!currentRow)
        return;
    switch (currentRow->status) {
    case ::pomlet_enum::OPENABLE_SLOT:
        onSelect(currentRow, StorageListButtonType::Unlock);
        return;
    case ::pomlet_enum::EMPTY_SLOT:
        onSelect(currentRow, StorageListButtonType::Empty);
        return;
    case ::pomlet_enum::POMLET_SLOT:
        // A creature at the hotel cannot be picked: the tap plays the balloon, and the handler
        // hears nothing of it.
        if (currentRow->pomletInfo && currentRow->pomletInfo->at_vox_hotel()) {
            onPlayStayingHotelBalloon();
            return;
        }
        onSelect(currentRow, StorageListButtonType::Select);
        return;
    default:
        return;
    }
}

// Does not look at the status, because `UpdateData` shows the detail button only when the row has
// a creature.
void StorageListLayoutItem::OnDetailTapped()
{
    if (currentRow)
        onSelect(currentRow, StorageListButtonType::Detail);
}

// The grid

void StorageListLayout::Describe(Fields& fields)
{
    FIELDS(cellTemplate);
}

// The rows and callbacks are stored before the list is bound, since the binder reads them from the
// members whenever it fills a cell.
void StorageListLayout::Setup(StorageRows rows, Callback<> balloon, StorageListLayoutItem::OnSelect select, bool levels)
{
    source = std::move(rows);
    onPlayStayingHotelBalloon = std::move(balloon);
    onSelect = std::move(select);
    enablePomletLevel = levels;
    List().Bind(cellTemplate, this, [this](StorageListLayoutItem& cell, int index) {
        cell.Initialize(onPlayStayingHotelBalloon, onSelect, enablePomletLevel);
        // An index outside the current rows leaves the cell's content untouched instead of reading
        // past the end of `source`.
        if (index >= 0 && index < Count())
            cell.UpdateData(source[index]);
    });
    List().ForceUpdate(Count());
}

// Only the rows change. The binder from `Setup` stays in place and reads the new `source` on the
// forced update, so `Setup` has to come first.
void StorageListLayout::UpdateList(StorageRows rows)
{
    source = std::move(rows);
    List().ForceUpdate(Count());
}

// An island slot

void StorageIslandPomlet::Describe(Fields& fields)
{
    FIELDS(selectButton, leaveButton, detailButton, photo, thumbnail, emptyImage, levelText, levelGroup, birthdayIcon,
           darkBirthdayIcon, nameText, grayBackdrop);
}

// Brings the slot to a neutral state and must run before `Setup`, which relies on the index, the
// hidden birthday icons, the cleared name and the name colour set here.
void StorageIslandPomlet::Init(int slotIndex, OnSelect select)
{
    index = slotIndex;
    onSelect = std::move(select);
    // With no creature set, `Report` swallows leave and detail taps until `Setup` provides one.
    pomletInfo = nullptr;
    if (!wired) {
        wired = true;
        // Select is reported even for a vacant place, unlike leave and detail, so the handler must
        // expect an index with no creature behind it.
        selectButton->OnClick(this, [this] { onSelect(index, IslandPomletButtonType::Select); });
        leaveButton->OnClick(this, [this] { Report(IslandPomletButtonType::Leave); });
        detailButton->OnClick(this, [this] { Report(IslandPomletButtonType::Detail); });
    }
    leaveButton->GetNode().SetActive(false);
    detailButton->GetNode().SetActive(false);
    birthdayIcon->SetActive(false);
    darkBirthdayIcon->SetActive(false);
    nameText->SetText({});
    // Also sets the name to brown, which `Setup` then reads back as the base colour for the name.
    SetGray(false);
}

void StorageIslandPomlet::Report(IslandPomletButtonType button)
{
    if (pomletInfo)
        onSelect(index, button);
}

// Needs a non-null creature; one with an empty uid stands for a vacant place. That case returns
// early and leaves the name and birthday icons as `Init` set them.
void StorageIslandPomlet::Setup(Ref<::pomlet::PomletInfo> pomlet, ::pomlet_enum::PomletCategory category,
                                bool enablePomletLevel)
{
    pomletInfo = std::move(pomlet);
    if (pomletInfo->pomlet_uid().empty()) {
        leaveButton->GetNode().SetActive(false);
        detailButton->GetNode().SetActive(false);
        emptyImage->SetActive(true);
        StoragePomletPicture::Clear(*thumbnail, *photo);
        levelGroup->SetActive(false);
        return;
    }
    levelText->SetText(LevelText(*pomletInfo));
    levelGroup->SetActive(enablePomletLevel);
    nameText->SetText(OthersText(pomletInfo->name()));
    nameText->SetColor(StringExtentions::ToPomletNameDisplayColor(pomletInfo->name(), nameText->GetColor()));
    emptyImage->SetActive(false);
    detailButton->GetNode().SetActive(true);
    // Unlike a grid cell, a slot asks for the photo whatever `thumb_url` holds; `Show` still skips
    // it if `image_url` is empty.
    StoragePomletPicture::Show(*thumbnail, *photo, *pomletInfo, true);
    // The main creature cannot be sent to storage from its own place.
    leaveButton->GetNode().SetActive(index > 0);
    ShowBirthday(*birthdayIcon, *darkBirthdayIcon, *pomletInfo, category == ::pomlet_enum::YAMI);
}

// Greys the slot while the player chooses. The backdrop appears only behind a real creature's
// name, so a vacant place, or a slot that had only `Init`, gets none.
void StorageIslandPomlet::SetGray(bool gray)
{
    isGray = gray;
    nameText->SetColor(gray ? Define::STORAGE_WHITE : Define::STORAGE_BROWN);
    // The leave button wears the off look itself; the backdrop is the name's, not a cover over the button.
    SetSwitchedOn(*leaveButton, !gray);
    grayBackdrop->SetActive(gray && pomletInfo && !pomletInfo->pomlet_uid().empty());
}

// The balloon

void StorageVillaBalloonAnimationController::Describe(Fields& fields)
{
    FIELDS(animator, balloon);
}

void StorageVillaBalloonAnimationController::StartAnimation()
{
    // The animator is asked only while the balloon is active; a hidden balloon starts at once.
    // Repeated taps during the animation therefore do not restart it.
    if (balloon->IsActiveSelf() && !AnimatorExtension::IsEnd(animator))
        return;
    balloon->SetActive(true);
    animator->Play("Open", 0);
}

// The screen

void StorageLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(header, bg, scrollArea, closeButton, helpButton, applyButton, islandSlots, balloon, sortButton, sortName,
           filterOnObject, ascIcon, descIcon, countText, list, scrollRefresh, headerOverlay, listHeaderOverlay,
           listOverlay);
}

// Lets the handler leave an action unset: the tap then does nothing instead of calling an empty
// callback.
void StorageLayer::Run(const Callback<>& action)
{
    if (action)
        action();
}

// `given` is moved into the member first, and the list gets its copy of the select callback from
// there.
void StorageLayer::Setup(StorageRows source, Actions given, bool levels)
{
    actions = std::move(given);
    enablePomletLevel = levels;
    list->Setup(std::move(source), {this, [this] { PlayStayingAtHotelBalloon(); }}, actions.onSelectStoragePomlet,
                enablePomletLevel);
}

// Every slot is initialised, also those beyond the end of `pomlets`: with three slots and two
// creatures, the third gets `Init` but no `Setup`. Creatures beyond the last slot are ignored.
void StorageLayer::SetupIslandPomlet(const std::vector<Ref<::pomlet::PomletInfo>>& pomlets,
                                     const StorageIslandPomlet::OnSelect& onSelect)
{
    for (std::size_t index = 0; index < islandSlots.size(); ++index) {
        StorageIslandPomlet& slot = *islandSlots[index];
        slot.Init(static_cast<int>(index), onSelect);
        if (index >= pomlets.size())
            continue;
        // Without a lookup the category is none, so the slot uses the ordinary birthday icon.
        const auto category = actions.getPomletCategory ? actions.getPomletCategory(pomlets[index]->pomlet_id())
                                                        : ::pomlet_enum::POMLET_CATEGORY_NONE;
        slot.Setup(pomlets[index], category, enablePomletLevel);
    }
}

// With a filter on, only the number of matches is shown, for example 5; without one, the creatures
// held and the slots, for example 12/30.
void StorageLayer::UpdateCount(int count, int slotCount, int filteredCount, bool isOnFilter)
{
    countText->SetText(isOnFilter ? Localize("絞り込み：{0}匹", filteredCount)
                                  : Localize("所持数　{0}/{1}", count, slotCount));
}

// The three covers darken the screen and also catch taps: while active, each one reports a cancel,
// as wired in `OnOpen`.
void StorageLayer::SetGray(bool value)
{
    headerOverlay->GetNode().SetActive(value);
    listHeaderOverlay->GetNode().SetActive(value);
    listOverlay->GetNode().SetActive(value);
    for (const Ref<StorageIslandPomlet>& slot : islandSlots)
        slot->SetGray(value);
}

// The name and the arrow both come from the sort type, so they cannot disagree; exactly one arrow
// is visible.
void StorageLayer::SetSortName(SortType type)
{
    sortName->SetText(Define::SortTypeName(type));
    const bool descending = Define::IsDescending(type);
    descIcon->SetActive(descending);
    ascIcon->SetActive(!descending);
}

void StorageLayer::UpdateList(StorageRows source)
{
    list->UpdateList(std::move(source));
}

void StorageLayer::UpdateFilterButton(bool isOn)
{
    filterOnObject->SetActive(isOn);
}

void StorageLayer::Reloaded()
{
    scrollRefresh->Reset();
}

void StorageLayer::PlayStayingAtHotelBalloon()
{
    balloon->StartAnimation();
}

// The buttons are wired only after the base class's opening has been awaited. Their handlers look
// up `actions` when tapped, so what counts is the set stored at that moment.
Task<> StorageLayer::OnOpen()
{
    SafeAreaExpansionTop(*header->Get<RectTransform>());
    // The cover that darkens the header while the player chooses darkens it to the top of the screen.
    SafeAreaExpansionTop(*headerOverlay);
    SafeAreaExpansionBottom(*bg->Get<RectTransform>());
    SafeAreaExpansionBottom(*scrollArea->Get<RectTransform>());
    SetGray(false);
    co_await AbstractSubLayer::OnOpen();
    // `Run` takes only callbacks without arguments, so the one with a flag makes its own check for
    // an unset action.
    applyButton->OnClick(this, [this] {
        if (actions.onApply)
            actions.onApply(false);
    });
    helpButton->OnClick(this, [this] { Run(actions.onHelp); });
    sortButton->OnClick(this, [this] { Run(actions.onSort); });
    closeButton->OnClick(this, [this] { Run(actions.onClose); });
    scrollRefresh->onRefresh.Connect(this, [this] { Run(actions.onReload); });
    scrollRefresh->onMore.Connect(this, [this] { Run(actions.onMore); });
    for (const Ref<Q7Button>& overlay : {headerOverlay, listHeaderOverlay, listOverlay})
        overlay->OnClick(this, [this] { Run(actions.onCancel); });
}

void StorageLayer::OnBack(BackReason)
{
    // The handler decides whether storage may close, also while the screen still slides in.
    Run(actions.onClose);
}

} // namespace Verant::Pomlet
