#pragma once

#include "engine/scene/Component.h"

#include "app/Prelude.h"

#include <string>
#include <vector>

namespace Engine {
class RawImage;
}
namespace eventmenu {
class EventMenuItem;
class GetEventMenuListReply;
} // namespace eventmenu

namespace Verant::Pomlet {

class Q7Button;

/// Downloads one banner picture into its raw image, each time afresh, and keeps the banner's width.
class PotMainEventImageLoader : public Component {
public:
    /// Pictures larger than this are refused.
    static constexpr std::size_t MaxPictureBytes = std::size_t{4} << 20;

    void Describe(Fields& fields) override;
    /// Started and left to run; a picture that cannot be had leaves the image empty.
    Task<> ImageLoadAsync(std::string url);

protected:
    void OnStart() override;

private:
    Ref<RawImage> rawImage;
};

/// One banner of the island's event strip.
class PotMainEventItem : public Component {
public:
    using Action = Callback<void(const ::eventmenu::EventMenuItem&)>;

    void Describe(Fields& fields) override;
    void Setup(const ::eventmenu::EventMenuItem& item, Action buttonAction);

private:
    /// The banner's words show until its picture has come.
    Task<> LoadPicture(std::string url);

    Ref<RawImage> image;
    Ref<Q7Button> button;
    Ref<Node> badge;
};

/// The event button of the island header and the strip of event banners that it slides out from the right edge; a
/// second tap slides it back. The button shows a badge while any banner has one and is hidden while there are none.
class PotMainEventHeader : public Component {
public:
    static constexpr float OpenSeconds = 0.2f;
    static constexpr float CloseSeconds = 0.15f;

    void Describe(Fields& fields) override;
    /// Builds the strip anew from the list; a tap on a banner hands its entry to `buttonAction`. `switchOtherUI` hears
    /// false when the strip opens and true when it closes.
    void Setup(const ::eventmenu::GetEventMenuListReply* list, PotMainEventItem::Action buttonAction,
               Callback<void(bool)> switchOtherUI);
    /// Builds the strip from a newer list; an open strip snaps closed first.
    void UpdateList(const ::eventmenu::GetEventMenuListReply* list);
    /// Slides an open strip back.
    void Close();
    void MoveBannerView();
    bool IsOpen() const { return isOpen; }
    const std::vector<Ref<PotMainEventItem>>& Items() const { return eventItemList; }

protected:
    void OnStart() override;

private:
    Ref<Q7Button> button;
    Ref<Node> viewParent;
    Ref<Node> bannerView;
    Ref<PotMainEventItem> bannerObj;
    Ref<Node> layoutGroup;
    Ref<Node> badge;
    float moveX = -30;
    /// Held so that the banners may point into it.
    std::shared_ptr<const ::eventmenu::GetEventMenuListReply> menuListReply;
    std::vector<Ref<PotMainEventItem>> eventItemList;
    bool isOpen = false;
    float buttonDefaultPosX = 0;
    PotMainEventItem::Action buttonAction;
    Callback<void(bool)> switchOtherUI;
};

} // namespace Verant::Pomlet
