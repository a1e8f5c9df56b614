/*
 * Fills the birthday popup and its rows of icons, and keeps picture, texts and icon frames in step
 * with the chosen creature. Setup stores the callbacks, sizes the card by the pattern, then
 * chooses the first creature, directly for Single and through the icon list otherwise. A tap on an
 * icon reaches OnSelectPomlet, which asks the handler for the record at that place and redraws
 * from it; after that the list moves the frame. Unfolding and folding the list switch between
 * fixed sets of section heights.
 */
#include "app/anniversary/AnniversaryPopupLayer.h"

#include "app/core/TimeUtility.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(AnniversaryPopupLayerListLayoutItem);
REGISTER_COMPONENT(AnniversaryPomletListLayout);
REGISTER_COMPONENT(AnniversaryPopupLayer);

namespace {

// Must equal the handler's limit for one line, since the handler answers Lines from 7 creatures on
// and the rows here have to break at the same place.
constexpr int PopupIconsPerLine = 6;
constexpr float SingleBodyHeight = 880;
constexpr float ListBodyHeight = 980;

/// Shows the species' picture, and the creature's own over it once that has come.
void ShowThumbnail(Q7Image& species, Q7RawImage& own, const AnniversaryPomletData& data)
{
    // The last creature's own picture never stays over another's species.
    own.SetActive(false);
    species.SetActive(true);
    species.SetPomletThumbnailAsync(data.Id, false, IconSize::S);
    if (data.ThumbUrl.empty())
        return;
    // The load ends after this function has returned, so the callback holds references of its own.
    const Ref<Q7Image> speciesPicture(&species);
    const Ref<Q7RawImage> ownPicture(&own);
    own.SetTextureAsync(data.ImageUrl, false,
                        {&own,
                         [speciesPicture, ownPicture] {
                             ownPicture->SetActive(true);
                             speciesPicture->SetActive(false);
                         }},
                        false);
}

void SetHeight(const Ref<Node>& node, float height)
{
    RectTransform::Of(*node)->SetHeight(height);
}

} // namespace

void AnniversaryPopupLayerListLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(selectedImg, mainThumbnail, defaultThumbnail);
}

void AnniversaryPopupLayerListLayoutItem::Setup(int at, const AnniversaryPomletData& data)
{
    index = at;
    SetThumbnail(data);
}

// Each icon compares the chosen place with its own, so one round over the icons frames the new one
// and clears the old.
void AnniversaryPopupLayerListLayoutItem::Select(int selectedIndex)
{
    selectedImg->SetActive(selectedIndex == index);
}

void AnniversaryPopupLayerListLayoutItem::SetThumbnail(const AnniversaryPomletData& data)
{
    ShowThumbnail(*defaultThumbnail, *mainThumbnail, data);
}

void AnniversaryPomletListLayout::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(parent, rowTemplate, iconTemplate);
}

void AnniversaryPomletListLayout::OnCreate()
{
    UiComponent::OnCreate();
    rowTemplate->SetActive(false);
    iconTemplate->SetActive(false);
}

void AnniversaryPomletListLayout::Setup(Callback<void(int, float)> select, Callback<void(int)> height,
                                        const std::vector<AnniversaryPomletData>& todaysPomlies)
{
    // Both callbacks must be in place before SetItem, which calls them as it ends.
    onSelect = std::move(select);
    setScrollHeight = std::move(height);
    SetItem(todaysPomlies);
}

void AnniversaryPomletListLayout::SetItem(const std::vector<AnniversaryPomletData>& pomlies)
{
    // The icons are children of their rows and go with them, so the item list only needs clearing.
    for (const Ref<Node>& row : rows)
        row->Destroy();
    rows.clear();
    items.clear();
    Ref<Node> row;
    for (int index = 0; index < std::ssize(pomlies); ++index) {
        // Starts a row at places 0, 6, 12 and so on: 14 creatures give three rows, the last with
        // two icons.
        if (index % PopupIconsPerLine == 0) {
            row = Instantiate(rowTemplate, parent);
            row->SetActive(true);
            // The row template keeps its icon template only as a pattern.
            for (const Ref<Node>& child : row->Children())
                child->Destroy();
            rows.push_back(row);
        }
        if (const Ref<AnniversaryPopupLayerListLayoutItem> item = AddItem(pomlies[index], index, row))
            items.push_back(item);
    }
    // The first creature is chosen without a tap, with the longer delay before the flash. On an
    // empty list the handler has no record for place 0, and the popup leaves its texts alone.
    onSelect(0, AnniversaryParameters::AnimStartLong);
    UpdateSelect(0);
    // Passes the place of the last row, not the number of rows: 6 creatures give 0, 7 give 1 and
    // 13 give 2. An empty list gives 0 too, as -1 / 6 rounds towards zero.
    setScrollHeight((static_cast<int>(pomlies.size()) - 1) / PopupIconsPerLine);
}

Ref<AnniversaryPopupLayerListLayoutItem> AnniversaryPomletListLayout::AddItem(const AnniversaryPomletData& data,
                                                                              int index, const Ref<Node>& row)
{
    const Ref<AnniversaryPopupLayerListLayoutItem> item = Instantiate(iconTemplate, row);
    item->Setup(index, data);
    // The place is captured by value because the tap comes long after this call. An icon without a
    // button is shown but takes no tap.
    if (const Ref<Q7Button> button = item->GetNode().GetInChildren<Q7Button>())
        button->SetOnClick(this, [this, index] {
            onSelect(index, AnniversaryParameters::AnimStartShort);
            UpdateSelect(index);
        });
    item->SetActive(true);
    return item;
}

void AnniversaryPomletListLayout::UpdateSelect(int index)
{
    for (const Ref<AnniversaryPopupLayerListLayoutItem>& item : items)
        item->Select(index);
}

void AnniversaryPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(mainLayer, paddingListTop, paddingRibbon, paddingName, paddingAge, paddingDate, pomletImg, pomletScroll,
           closeButton, moreButton, moreButtonArrowImage, pomletAgeText, pomletDate, scrollContent, pomletIcon,
           pomletList, blinkImg, profileNameText, mainThumbnail, defaultThumbnail, pomliesLayout, okButton);
}

void AnniversaryPopupLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    closeButton->OnClick(this, [this] { Close(); });
    moreButton->OnClick(this, [this] { isOpenedPomletList ? SeeLessPomlet() : SeeMorePomlet(); });
    okButton->OnClick(this, [this] {
        onSeePomlet();
        Close();
    });
}

void AnniversaryPopupLayer::Setup(const std::vector<AnniversaryPomletData>& pomlies, PomletListDisplayPattern pattern,
                                  Callback<> see, Callback<const AnniversaryPomletData*(int)> select)
{
    // Stored before SetupUI, which in the Single pattern asks for the first record at once.
    onSeePomlet = std::move(see);
    onSelect = std::move(select);
    SetupUI(pattern);
    if (pattern != PomletListDisplayPattern::Single)
        pomliesLayout->Setup({this, [this](int index, float delay) { OnSelectPomlet(index, delay); }},
                             {this, [this](int rows) { SetScrollHeight(rows); }}, pomlies);
}

void AnniversaryPopupLayer::ApplyHeights(const Heights& heights)
{
    SetHeight(pomletList, heights.pomletList);
    SetHeight(pomletScroll, heights.pomletScroll);
    SetHeight(paddingRibbon, heights.paddingRibbon);
    SetHeight(paddingName, heights.paddingName);
    SetHeight(paddingAge, heights.paddingAge);
    SetHeight(paddingDate, heights.paddingDate);
    SetHeight(pomletImg, heights.pomletImg);
}

void AnniversaryPopupLayer::SetupUI(PomletListDisplayPattern pattern)
{
    moreButton->SetActive(pattern == PomletListDisplayPattern::Lines);
    if (pattern == PomletListDisplayPattern::Single) {
        SetHeight(mainLayer, SingleBodyHeight);
        pomletList->SetActive(false);
        SetHeight(paddingRibbon, 8);
        SetHeight(paddingName, 25);
        SetHeight(paddingAge, 20);
        SetHeight(paddingDate, 20);
        SetHeight(pomletImg, 334);
        OnSelectPomlet(0, AnniversaryParameters::AnimStartLong);
        return;
    }
    SetHeight(mainLayer, ListBodyHeight);
    pomletList->SetActive(true);
    SetHeight(pomletList, 108);
    SetHeight(paddingRibbon, 40);
    SetHeight(paddingName, 20);
    SetHeight(paddingAge, 15);
    SetHeight(paddingDate, 20);
    SetHeight(pomletImg, 312);
}

void AnniversaryPopupLayer::SeeMorePomlet()
{
    if (isOpenedPomletList)
        return;
    isOpenedPomletList = true;
    moreButtonArrowImage->SetLocalEuler({0, 0, 180});
    // The room for a second line comes from the other sections, while the card keeps its height:
    // the list goes from 108 to 215, the ribbon's padding from 40 to 20 and the name's from 20 to
    // 10.
    ApplyHeights({215, 215, 20, 10, 10, 10, 254});
    moreButton->SetButtonSound(UISeType::NG);
}

void AnniversaryPopupLayer::SeeLessPomlet()
{
    if (!isOpenedPomletList)
        return;
    isOpenedPomletList = false;
    moreButtonArrowImage->SetLocalEuler({0, 0, 0});
    ApplyHeights({108, 108, 40, 20, 15, 20, 320});
    moreButton->SetButtonSound(UISeType::OK);
}

void AnniversaryPopupLayer::SetScrollHeight(int rowNum)
{
    const float top = RectTransform::Of(*paddingListTop)->Size().y;
    const float row = RectTransform::Of(*pomletIcon)->Size().y;
    // Row places start at 0, hence the one added: 13 creatures pass 2 and get the top padding plus
    // three icon heights.
    SetHeight(scrollContent, top + static_cast<float>(rowNum + 1) * row);
}

void AnniversaryPopupLayer::OnSelectPomlet(int index, float timeUntilAnimStart)
{
    // The pointer leads into the handler's list and holds only until that is rebuilt, so it is
    // used here and not kept. Without a record the creature shown before stays.
    const AnniversaryPomletData* data = onSelect ? onSelect(index) : nullptr;
    if (!data)
        return;
    pomletAgeText->SetText(TimeUtility::ToPomletBirthdayCongratsString(data->Birthday, data->TimeZone));
    pomletDate->SetText(TimeUtility::ToPomletDateString(TimeUtility::CurrentUtc().ToLocal()));
    profileNameText->SetText(OthersText(data->Name));
    ShowThumbnail(*defaultThumbnail, *mainThumbnail, *data);
    PlayBlinkAnimation(timeUntilAnimStart);
}

void AnniversaryPopupLayer::PlayBlinkAnimation(float timeUntilAnimStart)
{
    // Quick taps would otherwise leave two sequences pulling at the same picture's opacity.
    Tweens::Kill(blinkImg);
    // After a tap it waits 0.2 s, fades to 0.4 in 0.02 s, holds for 0.4 s and returns in 0.02 s,
    // 0.64 s in all. The first showing waits 0.5 s and so takes 0.94 s.
    Tweens::NewSequence()
        .Wait(timeUntilAnimStart)
        .Append(Tweens::Fade(blinkImg, 0.4f, 0.02f))
        .Wait(0.4f)
        .Append(Tweens::Fade(blinkImg, 1.0f, 0.02f));
}

} // namespace Verant::Pomlet
