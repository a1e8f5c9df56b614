/*
 * Shows one announcement as a popup with a title, a picture and up to one action button. OnOpen
 * hides the parts that have no content yet; Setup then fills them, stores the callbacks and keeps
 * the button's link type, link and share text for OnSubmit, which picks the action from them. The
 * close button and the back action share one way out, which tells the caller before the layer
 * closes.
 */
#include "app/photo/screens/PhotoAnnounceLayer.h"

#include "app/announce/AnnounceLayer.h"
#include "app/core/NotAvailable.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "popup/popup.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PhotoAnnounceItem);
REGISTER_COMPONENT(PhotoAnnounceLayer);

void PhotoAnnounceItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(image);
}

void PhotoAnnounceItem::Setup(const ::popup::PopupData& data)
{
    // A hidden image is not shown again here; the layer makes a new item for each Setup.
    if (data.image_url().empty()) {
        image->GetNode().SetActive(false);
        return;
    }
    AnnounceImageLoader::ImageLoadAsync(*image, data.image_url());
}

void PhotoAnnounceLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, submitButton, itemContent, title, bigImage);
}

Task<> PhotoAnnounceLayer::OnOpen()
{
    // These are hidden before the base layer opens, so nothing shows unfilled. Setup has to come
    // afterwards, since these lines would undo what it shows.
    closeButton->GetNode().SetActive(false);
    submitButton->GetNode().SetActive(false);
    bigImage->GetNode().SetActive(false);
    closeButton->SetOnClick(this, [this] { CloseByButton(); });
    co_await ScalePopupLayer::OnOpen();
}

std::string PhotoAnnounceLayer::CombineShareText(const ::popup::PopupData& data)
{
    std::string text;
    if (data.button_list().empty())
        return text;
    for (const std::string& tag : data.button_list(0).share_text()) {
        // The wide space goes before each tag, the first included: "#a", "" and "#b" give two tags
        // with a space ahead of each, and the empty one adds nothing.
        if (!tag.empty())
            text += "\u3000" + tag;
    }
    return text;
}

void PhotoAnnounceLayer::Setup(const ::popup::PopupData& displayData, Callback<void(const std::string&)> share,
                               Callback<void(const std::string&)> webView, Callback<void(const std::string&)> scheme,
                               Callback<> closed)
{
    onPhotoShare = std::move(share);
    openWebView = std::move(webView);
    onScheme = std::move(scheme);
    onClosePopup = std::move(closed);
    closeButton->GetNode().SetActive(true);
    title->SetText(displayData.header_text());

    // The picture, afresh for each announcement.
    Node& content = itemContent->GetNode();
    const std::vector<Ref<Node>> children = content.Children();
    for (const Ref<Node>& child : children) {
        // bigImage is spared because it is the template for the copy below. OnOpen left it
        // inactive, which is why the copy is switched on explicitly.
        if (child.Get() != &bigImage->GetNode())
            child->Destroy();
    }
    const Ref<PhotoAnnounceItem> item = Instantiate(bigImage, Ref<Node>(&content));
    item->GetNode().SetActive(true);
    item->Setup(displayData);

    submitButton->GetNode().SetActive(!displayData.button_list().empty());
    shareText = CombineShareText(displayData);
    // Only the first button is used, and the emptiness test must stay ahead of button_list(0),
    // which needs an entry.
    if (!displayData.button_list().empty() && !displayData.button_list(0).label().empty()) {
        const ::popup::PopupButtonData& button = displayData.button_list(0);
        if (const Ref<Node> label = submitButton->GetNode().FindDescendant("text"))
            if (const Ref<Text> text = label->Get<Text>())
                text->SetText(button.label());
        linkType = button.link_type();
        link = button.link();
        submitButton->SetOnClick(this, [this] { OnSubmit(); });
        submitButton->GetNode().SetActive(true);
    }
    closeButton->GetNode().SetActive(true);
}

void PhotoAnnounceLayer::OnSubmit()
{
    // Nothing here closes the layer. EXTERNAL is the one action that needs no callback; the others
    // do nothing when theirs is unset.
    switch (linkType) {
    case ::common_enum::LOCAL:
        if (onScheme)
            onScheme(link);
        break;
    case ::common_enum::WEB_VIEW:
        if (openWebView)
            openWebView(link);
        break;
    case ::common_enum::EXTERNAL:
        OpenInBrowser(link);
        break;
    case ::common_enum::SNS_SHARE:
        if (onPhotoShare)
            onPhotoShare(shareText);
        break;
    default:
        break;
    }
}

void PhotoAnnounceLayer::CloseByButton()
{
    if (onClosePopup)
        onClosePopup();
    Close();
}

void PhotoAnnounceLayer::OnBack(BackReason reason)
{
    // A back action from the curtain is ignored, so it leaves the announcement open.
    if (reason != BackReason::Curtain)
        CloseByButton();
}

} // namespace Verant::Pomlet
