/*
 * Builds a numbered tab for each step of a pair's term and shows the chosen step's pages in a
 * carousel. CreateMissionTabs stores the term and builds the tabs and the pages;
 * CreateMissionGuides then moves one step's pages into the carousel and makes their dots;
 * TakeBackPages undoes this before another step or set-up. A tap on an open tab leads to
 * CreateMissionGuides again. The turning by itself rests on two shared values, the time left and
 * the panel last seen, which UpdateAutoScroll compares with the carousel.
 */
#include "app/pairwork/screens/PairWorkMissionView.h"

#include "app/pairwork/model/PairWorkAccountLayoutData.h"
#include "app/pairwork/screens/PairWorkMissionGuideItem.h"
#include "app/pairwork/screens/PairWorkMissionTabItem.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "engine/ui/controls/Toggle.h"

#include "pairwork/pairwork.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PairWorkMissionView);

namespace {

/// A step of two explanations shows them four times over, so that the carousel seems to go round.
constexpr int AlternatingPages = 8;

} // namespace

void PairWorkMissionView::MissionIcon::Describe(Fields& fields)
{
    FIELDS(type, icon);
}

// All of these are used without a null test, so a layout has to supply each of them.
void PairWorkMissionView::Describe(Fields& fields)
{
    FIELDS(missionTypeIconList, missionTypeIcon, missionTypeText, missionTabItem, missionTabContent, guideCarousel,
           missionGuideItem, paginationToggle, leftButton, rightButton);
}

void PairWorkMissionView::OnCreate()
{
    // The tab, the page and the dot of the layout serve only as templates: they stay off, and what
    // the player sees are copies.
    missionTabItem->GetNode().SetActive(false);
    missionGuideItem->GetNode().SetActive(false);
    paginationToggle->SetActive(false);
    // The resting place of the dots is kept here, since CreateMissionGuides puts them back to it
    // for each step.
    if (const Ref<Node> dots = guideCarousel->Pagination())
        defaultpaginationTogglePosition = RectTransform::Of(*dots)->AnchoredPosition();
    toggleWidth = RectTransform::Of(*paginationToggle)->Size().x;
    leftButton->OnClick(this, [this] { Turn(-1); });
    rightButton->OnClick(this, [this] { Turn(1); });
    guideCarousel->onPanelSelected.Connect(this, [this](bool swiped) {
        // Turn plays this sound itself for the arrows, so only a swipe sounds here.
        if (swiped && soundHandler)
            soundHandler->PlaySystemSe(SeType::BannerSlide);
    });
}

// Only the address of the sound handler is kept, so the handler must outlive this view.
void PairWorkMissionView::Initialize(ISoundHandler& sound, Callback<> tabLock)
{
    soundHandler = &sound;
    onTabLock = std::move(tabLock);
}

void PairWorkMissionView::Turn(int step)
{
    guideCarousel->MarkButtonMove();
    if (soundHandler)
        soundHandler->PlaySystemSe(SeType::BannerSlide);
    if (step < 0)
        guideCarousel->GoToPreviousPanel();
    else
        guideCarousel->GoToNextPanel();
    // The wait starts again, so that the page the player asked for is not turned away at once.
    scrollUpdateTime = MissionGuideAutoScrollTimeLong;
}

void PairWorkMissionView::TakeBackPages()
{
    // The pages go back beside their template to be shown again; only the dots are made anew.
    const Ref<Node> home = missionGuideItem->GetNode().Parent();
    for (const auto& pages : missionGuideItemList) {
        for (const Ref<PairWorkMissionGuideItem>& page : pages) {
            // The page's own active flag tells a page in the carousel from one put away; a page
            // that is off is taken to be beside its template already.
            if (!page->GetNode().IsActiveSelf())
                continue;
            if (!paginationToggleList.empty()) {
                paginationToggleList.front()->Destroy();
                paginationToggleList.erase(paginationToggleList.begin());
            }
            // Pages went in by rising index and leave in the same order, so the page at hand is
            // panel 0: once page 0 is out, page 1 has moved up to its place.
            if (guideCarousel->PanelCount() > 0)
                guideCarousel->TakeOutPanel(0);
            page->GetNode().SetParent(home);
            page->GetNode().SetActive(false);
        }
    }
    for (const Ref<Node>& dot : paginationToggleList)
        dot->Destroy();
    paginationToggleList.clear();
}

void PairWorkMissionView::CreateMissionTabs(Ref<const ::pairwork::GetPairworkDetailReply> term,
                                            Ref<const PairWorkAccountLayoutData> seniorData,
                                            Ref<const PairWorkAccountLayoutData> rookieData, int selectMission,
                                            int myNowMission)
{
    // The term is stored before the test for missing owners, so it can have steps while the page
    // list stays empty. CreateMissionGuides checks both sizes for that reason.
    detail = std::move(term);
    for (const Ref<PairWorkMissionTabItem>& tab : missionTabList)
        tab->GetNode().Destroy();
    missionTabList.clear();
    // Pages have to leave the carousel before they are destroyed, or it would still hold them as
    // panels.
    TakeBackPages();
    for (const auto& pages : missionGuideItemList)
        for (const Ref<PairWorkMissionGuideItem>& page : pages)
            page->GetNode().Destroy();
    missionGuideItemList.clear();
    if (!detail || !seniorData || !rookieData)
        return;

    bool newlyDone = false;
    const int count = detail->pairwork_step_list_size();
    missionTabItem->GetNode().SetActive(true);
    for (int number = 0; number < count; ++number) {
        const Ref<PairWorkMissionTabItem> tab = Instantiate(missionTabItem, missionTabContent);
        // Setup stands before the `||` so that it runs for every tab; the other way round, the
        // first new mark would leave the later tabs without their set-up.
        newlyDone = tab->Setup(number, *seniorData, *rookieData,
                               {this, [this](int tapped) { OnTapSelectMissionTab(tapped); }}) ||
                    newlyDone;
        // With a progress of 2 in a term of five steps, tabs 0, 1 and 2 are open and 3 and 4 are
        // locked.
        tab->SetLock(number > myNowMission);
        tab->SetOn(number == selectMission);
        missionTabList.push_back(tab);
    }
    missionTabItem->GetNode().SetActive(false);
    // One sound is played for the whole set, however many tabs report a new mark.
    if (newlyDone && soundHandler)
        soundHandler->PlaySystemSe(SeType::PairWorkCheck);

    const Ref<Node> home = missionGuideItem->GetNode().Parent();
    for (const ::pairwork::PairworkStep& step : detail->pairwork_step_list()) {
        std::vector<Ref<PairWorkMissionGuideItem>> pages;
        const int entries = step.explan_list_size();
        const int made = entries == 2 ? AlternatingPages : entries;
        for (int page = 0; page < made; ++page) {
            // Two explanations fill pages 0 to 7 as 0, 1, 0, 1 and so on, so page 3 shows entry 1
            // and page 4 entry 0, the two whose dots stay visible. With any other count each entry
            // gets one page.
            const int entry = entries == 2 ? page % 2 : page;
            const auto& explanation = step.explan_list(entry);
            // An entry without a picture gets no page, so a step can have fewer pages than `made`.
            if (explanation.image_url().empty())
                continue;
            const Ref<PairWorkMissionGuideItem> copy = Instantiate(missionGuideItem, home);
            copy->GetNode().SetActive(false);
            copy->Setup(entry, explanation.image_url(), explanation.msg_text());
            pages.push_back(copy);
        }
        // A step without pages still adds its empty list, which keeps the index in this list equal
        // to the step's number.
        missionGuideItemList.push_back(std::move(pages));
    }
}

// The old pages are taken back before the number is checked, so a number out of range, such as -1
// for a term without steps, leaves the carousel empty.
void PairWorkMissionView::CreateMissionGuides(int missionNo)
{
    scrollUpdateTime = MissionGuideAutoScrollTimeLong;
    TakeBackPages();
    if (!detail || missionNo < 0 || missionNo >= detail->pairwork_step_list_size() ||
        missionNo >= std::ssize(missionGuideItemList))
        return;
    const ::pairwork::PairworkStep& step = detail->pairwork_step_list(missionNo);
    missionTypeText->SetText(step.title());
    // A kind that the list lacks leaves the icon as it was.
    const auto icon = std::ranges::find(missionTypeIconList, step.task_type(), &MissionIcon::type);
    if (icon != missionTypeIconList.end())
        missionTypeIcon->SetSprite(icon->icon);

    const Ref<Node> dots = guideCarousel->Pagination();
    // The template is on only while the dots are copied from it.
    paginationToggle->SetActive(true);
    if (dots)
        RectTransform::Of(*dots)->SetAnchoredPosition(defaultpaginationTogglePosition);
    const auto& pages = missionGuideItemList[missionNo];
    for (int index = 0; index < std::ssize(pages); ++index) {
        const Ref<Node> dot = Instantiate(paginationToggle, dots ? dots : paginationToggle->Parent());
        if (const Ref<Toggle> toggle = dot->Get<Toggle>())
            toggle->onValueChanged.Connect(this, [this](bool) { scrollUpdateTime = MissionGuideAutoScrollTimeLong; });
        paginationToggleList.push_back(dot);
        // Dot and panel are added in the same pass, so they share one index.
        guideCarousel->AddPanel(pages[index]->GetNode(), index);
    }
    // Of a step's eight alternating pages two dots show, one for either picture.
    if (step.explan_list_size() == 2)
        for (int index = 0; index < std::ssize(paginationToggleList); ++index)
            paginationToggleList[index]->SetActive(index == 3 || index == 4);
    paginationToggle->SetActive(false);
    guideCarousel->JumpToPanel(0);
    guideCarousel->SetStartingPanel(0);
}

void PairWorkMissionView::OnTapSelectMissionTab(int number)
{
    const auto tab = std::ranges::find_if(missionTabList, [&](const auto& each) { return each->TabNo() == number; });
    if (tab == missionTabList.end())
        return;
    // A tap on a locked tab only raises the callback; the chosen tab and its pages stay.
    if ((*tab)->IsLock()) {
        if (onTabLock)
            onTabLock();
        return;
    }
    for (const Ref<PairWorkMissionTabItem>& each : missionTabList)
        each->SetOn(!each->IsLock() && each->TabNo() == number);
    CreateMissionGuides(number);
}

void PairWorkMissionView::UpdateAutoScroll(float deltaSeconds, bool markButtonMove)
{
    // While the player drags, the time is held at its full value, so the wait counts from the
    // release.
    if (guideCarousel->IsDragging())
        scrollUpdateTime = MissionGuideAutoScrollTime;
    else
        scrollUpdateTime -= deltaSeconds;
    if (scrollUpdateTime > 0)
        return;
    const int panels = guideCarousel->PanelCount();
    // A panel other than the one last seen means that someone else moved the carousel. If the
    // player goes from 0 to 1 by arrow, the time first runs out after 11 seconds and only notes
    // panel 1; the turn to 2 comes 10 seconds later.
    if (currentItemIndex == guideCarousel->CurrentPanel()) {
        if (markButtonMove)
            guideCarousel->MarkButtonMove();
        // Of eight panels, 3 leads to 4, and 7, the last, leads back to 0.
        guideCarousel->GoToPanel(currentItemIndex >= panels - 1 ? 0 : guideCarousel->CurrentPanel() + 1);
        scrollUpdateTime = MissionGuideAutoScrollTimeLong;
        // The target is noted, not the current panel, since the move just begun may not have
        // arrived yet.
        currentItemIndex = guideCarousel->TargetPanel();
    } else {
        // The player turned the pages since the last look: wait again from here.
        scrollUpdateTime = MissionGuideAutoScrollTime;
        currentItemIndex = guideCarousel->CurrentPanel();
    }
}

} // namespace Verant::Pomlet
