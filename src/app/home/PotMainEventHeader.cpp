/*
 * Shows an event strip with one banner for each entry of a server list and slides it in and out of
 * view. Setup throws away the old banners and copies a template for every entry; each copy hooks
 * up its button and starts a picture download that nobody waits for, with its frame hidden until a
 * texture is there. Taps, Close and UpdateList share one open flag and one resting position, which
 * OnStart records, so slides back depend on OnStart having run.
 */
#include "app/home/PotMainEventHeader.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/net/Fetch.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include "eventmenu/eventmenu.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotMainEventImageLoader);
REGISTER_COMPONENT(PotMainEventItem);
REGISTER_COMPONENT(PotMainEventHeader);

void PotMainEventImageLoader::Describe(Fields& fields)
{
    // The image may be left unset; OnStart, or the first download if that comes earlier, then
    // looks it up.
    OPTIONAL_FIELDS(rawImage);
}

void PotMainEventImageLoader::OnStart()
{
    if (!rawImage)
        rawImage = Get<RawImage>();
}

Task<> PotMainEventImageLoader::ImageLoadAsync(std::string url)
{
    // Only web addresses are asked, and the picture is bounded: the address comes from the server.
    // The banner may still be folded away, with its components not yet started.
    if (!rawImage)
        rawImage = Get<RawImage>();
    const HttpResponse response =
        co_await Fetch({.url = std::move(url), .timeoutSeconds = 30, .maxBodyBytes = MaxPictureBytes});
    // A failed response ends here and leaves the present texture and height untouched.
    if (!rawImage || !response.Succeeded())
        co_return;
    Ref<Texture> picture;
    try {
        // Decode can throw on unreadable bytes. It is caught here because the banner's Setup lets
        // the whole task run unattended, with no caller to handle the error.
        picture = Texture::Decode(response.body);
    } catch (const std::exception& error) {
        Log::Warning("An event banner could not be read: {0}", error.what());
        co_return;
    }
    // The banners stay folded until the player opens them: until then the picture keeps only its file.
    picture->LetPixelsGo();
    rawImage->SetTexture(picture);
    // The banner keeps its width and the picture's proportions.
    const Ref<RectTransform> rectangle = rawImage->Get<RectTransform>();
    const float width = rectangle->Width();
    // A banner 300 wide with a 600 by 400 picture has a ratio of 1.5 and becomes 200 high. Without
    // the casts the integer division would give 1, and a height of 300.
    rectangle->SetHeight(width / (static_cast<float>(picture->Width()) / static_cast<float>(picture->Height())));
}

void PotMainEventItem::Describe(Fields& fields)
{
    FIELDS(image, button, badge);
}

void PotMainEventItem::Setup(const ::eventmenu::EventMenuItem& item, Action buttonAction)
{
    // The lambda holds its own copy of the entry, so a tap still has its data after the header has
    // replaced the list.
    button->OnClick(this, [item, buttonAction = std::move(buttonAction)] { buttonAction(item); });
    // Hidden before the download starts; only LoadPicture shows it again, so an entry without an
    // address keeps it hidden.
    if (const Ref<Node> frame = image->GetNode().Parent())
        frame->SetActive(false);
    if (!item.image_url().empty())
        LoadPicture(item.image_url()).Forget();
    badge->SetActive(item.has_badge());
}

Task<> PotMainEventItem::LoadPicture(std::string url)
{
    const auto loader = image->Get<PotMainEventImageLoader>();
    if (!loader)
        co_return;
    co_await loader->ImageLoadAsync(std::move(url));
    const Ref<Node> frame = image->GetNode().Parent();
    // The loader reports no result, so the presence of a texture decides whether the frame
    // appears.
    if (frame && image->GetTexture())
        frame->SetActive(true);
}

void PotMainEventHeader::Describe(Fields& fields)
{
    FIELDS(button, viewParent, bannerView, bannerObj, layoutGroup, badge, moveX);
}

void PotMainEventHeader::OnStart()
{
    if (eventItemList.empty())
        GetNode().SetActive(false);
    bannerObj->GetNode().SetActive(false);
    // Read before the button gets its handler, so no tap can have moved the strip yet.
    buttonDefaultPosX = viewParent->Get<RectTransform>()->AnchoredPosition().x;
    button->OnClick(this, [this] {
        MoveBannerView();
        switchOtherUI(!isOpen);
    });
}

void PotMainEventHeader::Setup(const ::eventmenu::GetEventMenuListReply* list, PotMainEventItem::Action action,
                               Callback<void(bool)> otherUI)
{
    isOpen = false;
    buttonAction = std::move(action);
    switchOtherUI = std::move(otherUI);
    for (const Ref<PotMainEventItem>& item : eventItemList)
        if (item)
            item->GetNode().Destroy();
    eventItemList.clear();
    // The reply is copied, so the caller may drop its own; a null list is treated like an empty
    // one and hides the header.
    menuListReply = list ? std::make_shared<const ::eventmenu::GetEventMenuListReply>(*list) : nullptr;
    if (!menuListReply || menuListReply->event_menu_list().empty()) {
        GetNode().SetActive(false);
        return;
    }
    GetNode().SetActive(true);
    bool anyBadge = false;
    for (const ::eventmenu::EventMenuItem& entry : menuListReply->event_menu_list()) {
        const Ref<Node> copy = Instantiate(Ref<Node>(&bannerObj->GetNode()), layoutGroup);
        copy->SetActive(true);
        const auto banner = copy->Get<PotMainEventItem>();
        banner->Setup(entry, buttonAction);
        eventItemList.push_back(banner);
        anyBadge = anyBadge || entry.has_badge();
    }
    badge->SetActive(anyBadge);
}

void PotMainEventHeader::UpdateList(const ::eventmenu::GetEventMenuListReply* list)
{
    // Setup clears the open flag without moving anything, so the strip has to be put back first,
    // and its running slide stopped or it would go on moving.
    if (isOpen) {
        Tweens::Kill(viewParent);
        viewParent->Get<RectTransform>()->SetAnchoredX(buttonDefaultPosX);
    }
    // Both callbacks are passed as copies, which lets Setup move them into the very members they
    // came from.
    Setup(list, buttonAction, switchOtherUI);
}

void PotMainEventHeader::Close()
{
    if (!isOpen)
        return;
    isOpen = false;
    Tweens::Kill(viewParent);
    Tweens::SlideX(viewParent, buttonDefaultPosX, CloseSeconds);
}

void PotMainEventHeader::MoveBannerView()
{
    isOpen = !isOpen;
    Tweens::Kill(viewParent);
    if (!isOpen) {
        Tweens::SlideX(viewParent, buttonDefaultPosX, CloseSeconds);
        return;
    }
    const float rightPadding = layoutGroup->Get<RectTransform>()->Padding().right;
    // With moveX at -30, a right padding of 10 and a view 400 wide, the strip slides to -420.
    Tweens::SlideX(viewParent, moveX + (rightPadding - bannerView->Get<RectTransform>()->Width()), OpenSeconds);
}

} // namespace Verant::Pomlet
