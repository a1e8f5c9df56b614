#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UiComponent.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <functional>
#include <vector>

namespace eventportal {
class EventPortalItem;
class GetEventPortalInfoResponse;
} // namespace eventportal
namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;

using EventPortalTap = Callback<void(const ::eventportal::EventPortalItem&)>;

/// One banner of the portal, in the list or pinned above it: its picture, date, words, label and badge.
class EventPortalLayoutItem final : public UiComponent, public Trellis::IListItem {
public:
    using Element = std::function<const ::eventportal::EventPortalItem*(int index)>;

    void Initilize(Element getElement, EventPortalTap buttonAction);
    void SetDelegate(EventPortalTap action) { buttonAction = std::move(action); }
    void SetData(const ::eventportal::EventPortalItem& data);
    bool UpdateData(int index) override;

    void Describe(Fields& fields) override;

private:
    Ref<Q7RawImage> rawImage;
    Ref<Text> descriptionText;
    Ref<Text> dateText;
    Ref<Node> tagImage;
    Ref<Text> tagText;
    Ref<Node> badge;
    Ref<Q7Button> button;
    Ref<Node> shadow;
    const ::eventportal::EventPortalItem* currentData = nullptr;
    Element getElement;
    EventPortalTap buttonAction;
};

/// The portal's list of banners, which keeps only the cells in view.
class EventPortalLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(std::vector<::eventportal::EventPortalItem> source, EventPortalTap buttonAction);
    /// Shows the new banners at once, whatever part of the list is in view.
    void UpdateSource(std::vector<::eventportal::EventPortalItem> source);

    void Describe(Fields& fields) override;

protected:
    /// The list scrolls or stays still by itself; its length changes nothing here.
    void OnChangeEffectiveScroll(bool) override {}

private:
    Task<> RefreshAll();

    Ref<EventPortalLayoutItem> itemTemplate;
    std::vector<::eventportal::EventPortalItem> source;
    EventPortalTap buttonAction;
    bool bound = false;
};

/// The portal of one event: a header picture, a pinned banner over a list of banners, a button to the event's page
/// and, with nothing to show, a word that there is nothing. A pomlet may peek in from an edge.
class EventPortalLayer final : public AbstractSubLayer {
public:
    /// `eventPortalInfo` is none when the call failed.
    void Setup(Ref<const ::eventportal::GetEventPortalInfoResponse> eventPortalInfo, EventPortalTap buttonAction,
               bool isDebug);
    void UpdateLayoutData(Ref<const ::eventportal::GetEventPortalInfoResponse> eventPortalInfo);
    void SetPadding(bool isExistFixedItem);
    /// A pomlet peeks in from an edge after the wait.
    void PlayPomletAnimation(float waitsec);
    void PlacePomlet();

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> webButton;
    Ref<Node> scroll;
    Ref<Node> nodata;
    Ref<EventPortalLayout> listLayout;
    Ref<Node> header;
    Ref<Node> headerImage;
    Ref<Q7RawImage> headerRawImage;
    Ref<Node> pomletPositionRect;
    Ref<Node> pomletParent;
    /// The pomlets that may peek in, one of which is copied each time.
    Ref<Node> pomletObjects;
    Ref<EventPortalLayoutItem> fixedItem;

    Ref<const ::eventportal::GetEventPortalInfoResponse> eventPortalInfo;
    EventPortalTap buttonAction;
    Subscription pomletTimer;
};

} // namespace Verant::Pomlet
