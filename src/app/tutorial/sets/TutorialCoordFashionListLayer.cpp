#include "app/tutorial/sets/TutorialCoordFashionListLayer.h"

#include "app/dressup/DressupHom.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/ScrollSnap.h"

#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"
#include "master/item_master.pb.h"
#include "tutorial/tutorial.pb.h"

#include <functional>

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialFashionItem);
REGISTER_COMPONENT(TutorialIslandItem);
REGISTER_COMPONENT(TutorialCoordFashionListLayer);
REGISTER_COMPONENT(TutorialCoordIslandListLayer);

namespace {

constexpr float LayerFadeSeconds = 0.5f;
constexpr float FrameFadeSeconds = 0.3f;
/// The picture of an outfit drawn by the game: the avatar from the knees up.
constexpr Vec2Int OutfitPictureSize{256, 456};
constexpr float OutfitTargetHeight = 6.0f;
constexpr float OutfitScale = 0.95f;

/// Leaves out the first set when the player sees the lists for the first time and another set remains: the avatar
/// and the island wear the first one already. Works on the list's own copy.
template<typename List>
bool DropFirst(List& list, bool isFirstTimeShow)
{
    if (!isFirstTimeShow || list.size() < 2)
        return false;
    list.erase(list.begin());
    return true;
}

/// The entry of the server's list that a page shows: the left-out first set counts.
int ServerEntry(int page, bool withoutFirst)
{
    return page + (withoutFirst ? 1 : 0);
}

/// A page brought in shows its frame: one swiped in rings with the banner's slide first, and one that no finger
/// holds shows it (so a page swiped in and let go of shows it twice).
void OnPageSelected(const ScrollSnap& list, ISoundHandler& sound, bool swiped, const std::function<void()>& showFrame)
{
    if (swiped) {
        sound.PlaySystemSe(SeType::BannerSlide);
        showFrame();
    }
    if (!list.IsPressed())
        showFrame();
}

} // namespace

void TutorialFashionItem::Describe(Fields& fields)
{
    FIELDS(image);
}

void TutorialFashionItem::Setup(const std::string& imageUrl, Ref<const ::fashion::Coordinate> coordinate,
                                std::vector<Color> pomletColor, bool isNeedMakeThumb)
{
    if (!imageUrl.empty())
        image->SetTextureAsync(imageUrl);
    if (isNeedMakeThumb && coordinate)
        ShowThumbnail(std::move(coordinate), std::move(pomletColor)).Forget();
}

Task<> TutorialFashionItem::ShowThumbnail(Ref<const ::fashion::Coordinate> coordinate, std::vector<Color> pomletColors)
{
    const auto creator = Make<ThumbnailCreator>(OutfitPictureSize);
    const auto disposer = creator->DisposeOnExit();
    const auto picture = co_await creator->CreateHomTextureAsync(*coordinate, std::move(pomletColors), true,
                                                                 OutfitTargetHeight, OutfitScale);
    // A picture that could not be drawn leaves the cell empty.
    if (picture)
        image->SetTexture(Make<Texture>(*picture));
}

void TutorialIslandItem::Describe(Fields& fields)
{
    FIELDS(image);
}

void TutorialIslandItem::Setup(const std::string& imageUrl, bool isNeedMakeThumb, Ref<Texture> islandThumb)
{
    if (!imageUrl.empty())
        image->SetTextureAsync(imageUrl);
    if (isNeedMakeThumb && islandThumb)
        image->SetTexture(std::move(islandThumb));
}

// The outfit list

void TutorialCoordFashionListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, coordButton, moveIslandCoordButton, nextButton, previousButton, layerCanvesGroup, canvasGroup,
           snapList, scrollContent, tutorialFashionItem);
}

void TutorialCoordFashionListLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    coordButton->OnClick(this, [this] {
        if (actions.onTapDressup)
            actions.onTapDressup(ServerEntry(CurrentEntry(), withoutFirst), true);
    });
    // The buttons ring with their own tap; a page swiped in rings with the banner's slide.
    nextButton->OnClick(this, [this] { OnNextPanel(); });
    previousButton->OnClick(this, [this] { OnPreviousPanel(); });
    moveIslandCoordButton->OnClick(this, [this] {
        if (actions.onSetWearingCoord)
            actions.onSetWearingCoord(CoordinateAt(CurrentEntry()));
        DisableButtons();
        Tweens::Fade(layerCanvesGroup, 0, LayerFadeSeconds)
            .OnComplete(this,
                        [this] {
                            if (actions.onOpenTutorilalIslandCoord)
                                actions.onOpenTutorilalIslandCoord();
                        })
            .BoundTo(this);
    });
    snapList->onPanelSelected.Connect(
        this, [this](bool swiped) { OnPageSelected(*snapList, *soundHandler, swiped, [this] { ShowFrame(); }); });
}

Task<> TutorialCoordFashionListLayer::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    closeButton->OnClick(this, [this] { Close(); });
}

void TutorialCoordFashionListLayer::OnBack(BackReason reason)
{
    // A tap beside the list does nothing; the back key closes it.
    if (reason == BackReason::BackKey)
        AbstractSubLayer::OnBack(reason);
}

void TutorialCoordFashionListLayer::Setup(FashionChoices choices, Actions given, Ref<Diz> hom,
                                          const std::vector<Color>& pomletColors, MasterHandler& masters,
                                          ISoundHandler& sound, bool isFirstTimeShow)
{
    fashionChoiceInfos = std::move(choices);
    actions = std::move(given);
    master = &masters;
    soundHandler = &sound;
    // The server's first set is the one the avatar wears, also when the list leaves it out.
    const Ref<const ::fashion::Coordinate> wornNow = CoordinateAt(0);
    withoutFirst = DropFirst(fashionChoiceInfos, isFirstTimeShow);
    // The first page shows a picture drawn of the set the avatar wears, unless that set was left out.
    bool isNeedUseThumb = !withoutFirst;
    snapList->RemoveAllPanels();
    for (int index = 0; index < static_cast<int>(fashionChoiceInfos.size()); ++index) {
        const auto& entry = *fashionChoiceInfos.at(index);
        const Ref<TutorialFashionItem> cell =
            Instantiate(Ref<Node>(&tutorialFashionItem->GetNode()), scrollContent)->Get<TutorialFashionItem>();
        cell->GetNode().SetActive(true);
        if (isNeedUseThumb)
            cell->Setup({}, CoordinateAt(index), pomletColors, true);
        else
            cell->Setup(entry.image_url(), nullptr, {}, false);
        isNeedUseThumb = false;
        snapList->AddPanel(cell->GetNode(), index);
    }
    tutorialFashionItem->GetNode().SetActive(false);
    if (hom && wornNow)
        dressupHom = Make<DressupHom>(hom, *wornNow);
    // With the worn set left out the first page shows another set: the avatar puts it on at once, as the island list
    // lays out its first set, so that what the player sees is what the confirmation keeps.
    if (withoutFirst)
        UpdateCoord(CoordinateAt(0)).Forget();
    SetButtonsInteractable(!fashionChoiceInfos.empty());
}

Ref<const ::fashion::Coordinate> TutorialCoordFashionListLayer::CoordinateAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(fashionChoiceInfos.size()))
        return nullptr;
    const Ref<const ::tutorial::FashionChoiceInfo>& entry = fashionChoiceInfos.at(index);
    return PartOf(entry, entry->fashion_info().hom());
}

int TutorialCoordFashionListLayer::CurrentEntry() const
{
    // The page that a turn aims at: the one nearest the middle is still the old page while the list slides.
    return snapList->TargetPanel();
}

void TutorialCoordFashionListLayer::OnNextPanel()
{
    snapList->GoToNextPanel();
    UpdateCoord(CoordinateAt(CurrentEntry())).Forget();
}

void TutorialCoordFashionListLayer::OnPreviousPanel()
{
    snapList->GoToPreviousPanel();
    UpdateCoord(CoordinateAt(CurrentEntry())).Forget();
}

void TutorialCoordFashionListLayer::ShowFrame()
{
    Tweens::Fade(canvasGroup, 1, FrameFadeSeconds)
        .OnComplete(this, [this] { UpdateCoord(CoordinateAt(CurrentEntry())).Forget(); })
        .BoundTo(this);
}

void TutorialCoordFashionListLayer::HideFrame()
{
    canvasGroup->SetAlpha(0);
}

Task<> TutorialCoordFashionListLayer::UpdateCoord(Ref<const ::fashion::Coordinate> coord)
{
    if (!coord || !dressupHom || !master)
        co_return;
    MasterHandler* masters = master;
    co_await dressupHom->UpdateFullCoordinate(
        *coord, [masters](const std::string& id) { return masters->Item().GetOrDefault(id).Get(); });
}

void TutorialCoordFashionListLayer::SetButtonsInteractable(bool interactable)
{
    snapList->SetSwipeEnabled(interactable);
    for (const Ref<Q7Button>& button : {nextButton, previousButton, moveIslandCoordButton, coordButton})
        SetSwitchedOn(*button, interactable);
}

void TutorialCoordFashionListLayer::DisableButtons()
{
    SetButtonsInteractable(false);
}

void TutorialCoordFashionListLayer::ShowLayer()
{
    Tweens::Fade(layerCanvesGroup, 1, LayerFadeSeconds)
        .OnComplete(this, [this] { SetButtonsInteractable(!fashionChoiceInfos.empty()); })
        .BoundTo(this);
}

void TutorialCoordFashionListLayer::HideLayers()
{
    layerCanvesGroup->SetAlpha(0);
}

// The island list

void TutorialCoordIslandListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(backButton, coordButton, checkCoordButton, nextButton, previousButton, layerCanvasGroup, canvasGroup,
           snapList, scrollContent, tutorialIslandItem);
}

void TutorialCoordIslandListLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    coordButton->OnClick(this, [this] {
        if (actions.onTapLayoout)
            actions.onTapLayoout(ServerEntry(CurrentEntry(), withoutFirst), true);
    });
    // The buttons ring with their own tap; a page swiped in rings with the banner's slide.
    nextButton->OnClick(this, [this] { OnNextPanel(); });
    previousButton->OnClick(this, [this] { OnPreviousPanel(); });
    checkCoordButton->OnClick(this, [this] {
        const int index = CurrentEntry();
        if (index >= 0 && index < static_cast<int>(tutorialIslandChoiceInfos.size()) && actions.onSetIslandCoord)
            actions.onSetIslandCoord(tutorialIslandChoiceInfos.at(index));
        if (actions.onSaveCoord)
            actions.onSaveCoord();
        if (const Ref<TutorialCoordFashionListLayer> fashion = tutorialCoordFashionListLayer.Lock())
            fashion->Close();
        Close();
    });
    backButton->OnClick(this, [this] { GoBack(); });
    snapList->onPanelSelected.Connect(
        this, [this](bool swiped) { OnPageSelected(*snapList, *soundHandler, swiped, [this] { ShowFrame(); }); });
}

void TutorialCoordIslandListLayer::OnBack(BackReason reason)
{
    if (reason == BackReason::BackKey)
        GoBack();
}

void TutorialCoordIslandListLayer::GoBack()
{
    snapList->SetSwipeEnabled(false);
    SetSwitchedOn(*nextButton, false);
    SetSwitchedOn(*previousButton, false);
    Tweens::Fade(layerCanvasGroup, 0, LayerFadeSeconds)
        .OnComplete(this,
                    [this] {
                        if (const Ref<TutorialCoordFashionListLayer> fashion = tutorialCoordFashionListLayer.Lock())
                            fashion->ShowLayer();
                        Close();
                    })
        .BoundTo(this);
}

void TutorialCoordIslandListLayer::Setup(IslandChoices choices, Ref<Texture> islandThumb,
                                         Weak<TutorialCoordFashionListLayer> fashionList, Actions given,
                                         ISoundHandler& sound, bool isFirstTimeShow)
{
    tutorialIslandChoiceInfos = std::move(choices);
    tutorialCoordFashionListLayer = std::move(fashionList);
    actions = std::move(given);
    soundHandler = &sound;
    withoutFirst = DropFirst(tutorialIslandChoiceInfos, isFirstTimeShow);
    bool isNeedMakeThumb = !withoutFirst;
    snapList->RemoveAllPanels();
    for (int index = 0; index < static_cast<int>(tutorialIslandChoiceInfos.size()); ++index) {
        const Ref<TutorialIslandItem> cell =
            Instantiate(Ref<Node>(&tutorialIslandItem->GetNode()), scrollContent)->Get<TutorialIslandItem>();
        cell->GetNode().SetActive(true);
        cell->Setup(isNeedMakeThumb ? std::string() : tutorialIslandChoiceInfos.at(index)->image_url(), isNeedMakeThumb,
                    islandThumb);
        isNeedMakeThumb = false;
        snapList->AddPanel(cell->GetNode(), index);
    }
    tutorialIslandItem->GetNode().SetActive(false);
    const bool any = !tutorialIslandChoiceInfos.empty();
    for (const Ref<Q7Button>& button : {nextButton, previousButton, checkCoordButton, coordButton})
        SetSwitchedOn(*button, any);
    LayOut(0);
}

int TutorialCoordIslandListLayer::CurrentEntry() const
{
    return snapList->TargetPanel();
}

void TutorialCoordIslandListLayer::LayOut(int index)
{
    if (index < 0 || index >= static_cast<int>(tutorialIslandChoiceInfos.size()) || !actions.onChangeIslandCoord)
        return;
    const Ref<const ::tutorial::IslandChoiceInfo>& entry = tutorialIslandChoiceInfos.at(index);
    std::vector<Ref<const ::island::IslandEquipItem>> items;
    for (const ::island::IslandEquipItem& placed : entry->island_info().equip_items())
        items.push_back(PartOf(entry, placed));
    actions.onChangeIslandCoord(std::move(items));
}

void TutorialCoordIslandListLayer::OnNextPanel()
{
    snapList->GoToNextPanel();
    LayOut(CurrentEntry());
}

void TutorialCoordIslandListLayer::OnPreviousPanel()
{
    snapList->GoToPreviousPanel();
    LayOut(CurrentEntry());
}

void TutorialCoordIslandListLayer::ShowFrame()
{
    Tweens::Fade(canvasGroup, 1, FrameFadeSeconds).OnComplete(this, [this] { LayOut(CurrentEntry()); }).BoundTo(this);
}

void TutorialCoordIslandListLayer::HideFrame()
{
    canvasGroup->SetAlpha(0);
}

void TutorialCoordIslandListLayer::ShowLayer()
{
    Tweens::Fade(layerCanvasGroup, 1, LayerFadeSeconds).BoundTo(this);
}

void TutorialCoordIslandListLayer::ShowLayers()
{
    layerCanvasGroup->SetAlpha(1);
}

} // namespace Verant::Pomlet::Tutorial
