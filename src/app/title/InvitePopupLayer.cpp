/*
 * Greets an invited player by the inviter's name and tells the opener when the popup has gone.
 * Open waits for the layer and then has Init fill it. The button only closes the popup; the
 * callback waits for OnDestroy, so that other ways of closing reach it too.
 */
#include "app/title/InvitePopupLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(InvitePopupLayer);

void InvitePopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(text, button);
}

Task<Ref<InvitePopupLayer>> InvitePopupLayer::Open(Ref<ILayerHandler> layers, std::string userName, Callback<> onClose)
{
    const Ref<InvitePopupLayer> popup =
        co_await layers->AddLayerAsync<InvitePopupLayer>(LayerType::Front, SubLayerType::InvitePopup);
    popup->Init(userName, std::move(onClose));
    co_return popup;
}

void InvitePopupLayer::Init(const std::string& userName, Callback<> close)
{
    text->SetText(
        Localize("『ポムレットアイランド』へようこそ！<br>{0}さんからの<br>ご紹介ですね", OthersText(userName)));
    button->SetOnClick(this, [this] { Close(); });
    onClose = std::move(close);
    UserEventTracker::TrackEvent(UserEvent::Myprofilecard_introduction);
}

void InvitePopupLayer::OnDestroy()
{
    // The member is emptied before the action runs, so it cannot run a second time, even if the
    // action leads back here.
    if (const Callback<> action = std::exchange(onClose, {}))
        action();
    AbstractSubLayer::OnDestroy();
}

} // namespace Verant::Pomlet
