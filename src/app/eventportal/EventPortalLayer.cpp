/*
 * Shows the event portal: the layer hands the server's answer to a pinned banner and to a list of
 * recycled cells, and after opening lets a pomlet appear at an edge. A tap travels from a cell
 * through the list's stored action, or straight from the pinned banner, to the action given to
 * Setup. Cells hold pointers to their banners and not copies, so the list's source and the layer's
 * eventPortalInfo must stay alive while they are shown. The same layer can be set up again, so
 * UpdateLayoutData first empties the list and hides the pinned banner and the web button.
 */
#include "app/eventportal/EventPortalLayer.h"

#include "app/core/NotAvailable.h"
#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"

#include "eventportal/eventportal.pb.h"

#include <numbers>

namespace Verant::Pomlet {

REGISTER_COMPONENT(EventPortalLayoutItem);
REGISTER_COMPONENT(EventPortalLayout);
REGISTER_COMPONENT(EventPortalLayer);

namespace {

/// How far from the corners a peeking pomlet keeps.
constexpr float PomletEdgeMargin = 100;

/// Colours a graphic with an HTML colour; one that does not read leaves the colour as it was.
void TintIfColour(Graphic* graphic, const std::string& text)
{
    if (!graphic)
        return;
    if (const auto colour = Color::Parse(text))
        graphic->SetColor(*colour);
}

} // namespace

void EventPortalLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(rawImage, descriptionText, dateText, tagImage, tagText, badge, button, shadow);
}

void EventPortalLayoutItem::Initilize(Element element, EventPortalTap action)
{
    getElement = std::move(element);
    buttonAction = std::move(action);
}

bool EventPortalLayoutItem::UpdateData(int index)
{
    // Null for an index outside the list or before Initilize; the cell then keeps what it showed
    // and reports false.
    const ::eventportal::EventPortalItem* element = getElement ? getElement(index) : nullptr;
    if (!element)
        return false;
    currentData = element;
    SetData(*element);
    return true;
}

void EventPortalLayoutItem::SetData(const ::eventportal::EventPortalItem& data)
{
    // Points into the caller's message, so data must outlive its use here: the tap handler reads
    // it later.
    currentData = &data;
    descriptionText->SetActive(!data.text().empty());
    shadow->SetActive(!data.text().empty());
    descriptionText->SetText(data.text());
    // The start of the banner in the device's zone; a banner without a period shows none.
    dateText->SetText(data.has_view_term() ? TimeUtility::ServerTimeToUtcDateTime(data.view_term().start_time())
                                                 .ToLocal()
                                                 .Format(Localize("yyyy/MM/dd HH:mm"))
                                           : std::string());
    tagImage->SetActive(data.has_tag());
    if (data.has_tag()) {
        tagText->SetText(data.tag().text());
        TintIfColour(tagText.Get(), data.tag().text_color());
        TintIfColour(tagImage->Get<Graphic>().Get(), data.tag().bg_color());
    }
    rawImage->SetTextureAsync(data.image_url(), false, {}, false);
    badge->SetActive(data.has_badge());
    // The action is read when the banner is tapped; a recycled cell shows what it shows then.
    button->SetOnClick(this, [this] {
        if (currentData)
            buttonAction(*currentData);
    });
}

void EventPortalLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(itemTemplate);
}

void EventPortalLayout::Setup(std::vector<::eventportal::EventPortalItem> items, EventPortalTap action)
{
    buttonAction = std::move(action);
    itemTemplate->SetActive(false);
    // Bound only once. The callables read the list's source and buttonAction when they run, so a
    // later Setup takes effect without binding again.
    if (!bound) {
        bound = true;
        List().Bind(itemTemplate, this, [this](EventPortalLayoutItem& item, int index) {
            // With three banners, index 3 gives null instead of reading past the end.
            item.Initilize([this](int at) { return at >= 0 && at < std::ssize(source) ? &source[at] : nullptr; },
                           {this, [this](const ::eventportal::EventPortalItem& tapped) { buttonAction(tapped); }});
            item.UpdateData(index);
        });
    }
    UpdateSource(std::move(items));
}

void EventPortalLayout::UpdateSource(std::vector<::eventportal::EventPortalItem> items)
{
    source = std::move(items);
    RefreshAll().Forget();
}

// UpdateLayoutData can start this twice in a row, first with no banners and then with the new
// ones; each run sets the flag and clears it a frame later.
Task<> EventPortalLayout::RefreshAll()
{
    // For one frame every element counts as in view, so that the new banners show at once.
    List().ignoreWithinCheck = true;
    List().ForceUpdate(static_cast<int>(source.size()));
    co_await NextFrame(Lifetime());
    List().ignoreWithinCheck = false;
}

void EventPortalLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, webButton, scroll, nodata, listLayout, header, headerImage, headerRawImage, pomletPositionRect,
           pomletParent, pomletObjects, fixedItem);
}

Task<> EventPortalLayer::OnOpen()
{
    SafeAreaExpansionTop(*header->Get<RectTransform>());
    SafeAreaExpansionBottom(*scroll->Get<RectTransform>());
    closeButton->OnClick(this, [this] { Close(); });
    webButton->OnClick(this, [this] {
        if (eventPortalInfo)
            OpenInBrowser(eventPortalInfo->web_url());
    });
    nodata->SetActive(false);
    // Hides the originals, which serve only as patterns for the copies.
    pomletObjects->SetActive(false);
    // The pomlet keeps to the list's area.
    pomletPositionRect = scroll;
    // Awaited first, so the pomlet's wait of one second starts after the opening has finished.
    co_await AbstractSubLayer::OnOpen();
    PlayPomletAnimation(1.0f);
}

void EventPortalLayer::Setup(Ref<const ::eventportal::GetEventPortalInfoResponse> info, EventPortalTap action, bool)
{
    buttonAction = std::move(action);
    UpdateLayoutData(std::move(info));
}

void EventPortalLayer::UpdateLayoutData(Ref<const ::eventportal::GetEventPortalInfoResponse> info)
{
    eventPortalInfo = std::move(info);
    // Emptied before the answer is looked at, so a failed call or an answer without a body leaves
    // no older banners in the list. This call also binds the list, which UpdateSource alone does
    // not do.
    listLayout->Setup({}, buttonAction);
    fixedItem->SetActive(false);
    webButton->SetActive(false);
    // Counts pinned and listed banners together: one pinned and none listed gives 1, so the nodata
    // notice stays hidden.
    int count = 0;
    if (eventPortalInfo && eventPortalInfo->has_body_info()) {
        const auto& body = eventPortalInfo->body_info();
        SetPadding(!body.fixed_items().empty());
        if (!body.fixed_items().empty()) {
            // The pinned banner has no index and no element lookup, so it gets its action and its
            // data directly.
            fixedItem->SetDelegate(buttonAction);
            fixedItem->SetData(body.fixed_items(0));
            count = body.fixed_items_size();
        }
        count += body.items_size();
        listLayout->UpdateSource({body.items().begin(), body.items().end()});
    }
    if (eventPortalInfo)
        webButton->SetActive(!eventPortalInfo->web_url().empty());
    nodata->SetActive(count == 0);
    // A layer that was already open may have been scrolled down.
    listLayout->ScrollRect().ScrollToTop();
    // The downloaded picture takes the place of headerImage; without an address both are left as
    // they are.
    if (eventPortalInfo && eventPortalInfo->has_header_info() && !eventPortalInfo->header_info().header_url().empty()) {
        headerRawImage->SetActive(true);
        headerRawImage->SetTextureAsync(eventPortalInfo->header_info().header_url(), true, {}, false);
        headerImage->SetActive(false);
    }
}

void EventPortalLayer::SetPadding(bool isExistFixedItem)
{
    // The pinned banner stands above the list, which makes room for it.
    fixedItem->SetActive(isExistFixedItem);
}

void EventPortalLayer::PlayPomletAnimation(float waitsec)
{
    pomletTimer = Streams::Timer(waitsec).Subscribe(this, [this](Unit) {
        // Clears the pomlet of an earlier run before a new one is made.
        pomletParent->DestroyChildren();
        // PlacePomlet sets no rotation at the bottom edge, so a quarter turn left from a side edge
        // would remain without this.
        pomletParent->SetLocalRotation(Rotation{1, 0, 0, 0});
        const std::vector<Ref<Node>>& choices = pomletObjects->Children();
        if (choices.empty())
            return;
        const Ref<Node> pomlet = Instantiate(Random::Shared().Pick(choices), pomletParent);
        pomlet->SetActive(true);
        RectTransform::Of(*pomlet)->SetAnchoredPosition({0, 0});
        PlacePomlet();
    });
}

void EventPortalLayer::PlacePomlet()
{
    const Vec2 area = RectTransform::Of(*pomletPositionRect)->Size();
    RectTransform& parent = *RectTransform::Of(*pomletParent);
    Random& random = Random::Shared();
    // Puts the bounds in order, as they can arrive reversed: a bottom edge 1000 wide passes 500
    // and 100, which becomes 100 to 500.
    const auto between = [&random](float a, float b) { return random.Range(std::min(a, b), std::max(a, b)); };
    switch (random.Range(0, 3)) {
    case 0: // The left edge, looking right.
        parent.SetAnchors({0, 0}, {0, 0});
        parent.SetAnchoredPosition({0, between(PomletEdgeMargin, area.y - PomletEdgeMargin)});
        pomletParent->SetLocalEuler({0, 0, 270});
        break;
    case 1: // The right edge, looking left.
        parent.SetAnchors({1, 0}, {1, 0});
        // Upper half only: a height of 1000 gives 500 to 900. The anchor at x 1 makes offset 0 the
        // right edge.
        parent.SetAnchoredPosition({0, between(area.y / 2, area.y - PomletEdgeMargin)});
        pomletParent->SetLocalEuler({0, 0, 90});
        break;
    default: // The bottom edge, upright.
        parent.SetAnchors({0, 0}, {0, 0});
        parent.SetAnchoredPosition({between(area.x / 2, PomletEdgeMargin), 0});
        break;
    }
}

} // namespace Verant::Pomlet
