/*
 * Types a list of messages into a balloon, one per tap, and closes after the last. Setup stores
 * the list and starts a task that waits for the opening transition; from then on OnTap drives
 * everything, first finishing a message that is still being typed, then advancing, then closing.
 * OnClose reports the end to the caller. OpenTutorialMessage wraps these steps for texts that are
 * already translated.
 */
#include "app/tutorial/overlays/TutorialToast.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/tutorial/TutorialDefine.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypingEffect.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialToast);

void TutorialToast::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(gray, button, typingEffect, nextIcon, messageText, balloonPosition, card);
    OPTIONAL_FIELDS(printDelay, curtainColor);
}

void TutorialToast::OnCreate()
{
    AbstractSubLayer::OnCreate();
    button->OnClick(this, [this] { OnTap(); });
    typingEffect->onCompleted.Connect(this, [this] { nextIcon->SetActive(true); });
}

Task<> TutorialToast::OnOpen()
{
    gray->GetNode().SetActive(false);
    nextIcon->SetActive(false);
    // The balloon slides in empty; the first message is typed only after the transition.
    typingEffect->Type({});
    co_await AbstractSubLayer::OnOpen();
}

void TutorialToast::Setup(Callback<> onClose, std::vector<std::string> messages, Texts texts)
{
    this->onClose = std::move(onClose);
    this->messages = std::move(messages);
    this->texts = texts;
    currentMessageIndex = 0;
    // Each call takes a new number. If Setup runs twice before the balloon has slid in, the tasks
    // hold 1 and 2 while setupCount is 2, so only the second one types.
    TypeFirstMessage(++setupCount).Forget();
}

Task<> TutorialToast::TypeFirstMessage(int setup)
{
    co_await WaitTransition();
    // A later set-up has taken the balloon over meanwhile.
    if (setup != setupCount || HasBegunClosing())
        co_return;
    TypeMessage();
}

void TutorialToast::TypeMessage()
{
    if (messages.empty())
        return;
    nextIcon->SetActive(false);
    // The stored text serves as the lookup path unless the caller has already translated it.
    const std::string& source = messages.at(currentMessageIndex);
    typingEffect->Type(texts == Texts::Translated ? source
                                                  : LocalizeManager::Instance().GetFromPath(source, Define::FileName),
                       printDelay);
}

bool TutorialToast::IsTyping() const
{
    return typingEffect->IsTyping();
}

void TutorialToast::OnTap()
{
    // Taps during the slide, or after closing has begun, neither skip a message nor close twice.
    if (HasBegunClosing() || !IsTransitionFinished())
        return;
    if (typingEffect->IsTyping()) {
        typingEffect->Skip();
        return;
    }
    // The cast matters for an empty list: 0 - 1 in size_t would wrap to a huge number, while in
    // int it is -1 and the tap closes. With three messages, taps at index 0 and 1 advance and the
    // tap at 2 closes.
    if (currentMessageIndex < static_cast<int>(messages.size()) - 1) {
        ++currentMessageIndex;
        TypeMessage();
        return;
    }
    typingEffect->Type({});
    Close();
}

void TutorialToast::OnBack(BackReason reason)
{
    // A tap on the curtain arrives here as a back request and is treated like one on the button.
    if (reason == BackReason::Curtain)
        OnTap();
}

Task<> TutorialToast::OnClose(CloseMode mode)
{
    // The callback is taken out of the member before it runs, so a second close finds none, and
    // one set from inside the callback is kept.
    co_await AbstractSubLayer::OnClose(mode);
    // Called once, however the balloon closed.
    if (Callback<> finished = std::exchange(onClose, {}))
        finished();
}

void TutorialToast::EnableGray()
{
    gray->GetNode().SetActive(true);
}

void TutorialToast::StandBelow(float fromTop)
{
    constexpr float Gap = 16;
    const Ref<RectTransform> place = button->GetNode().Get<RectTransform>();
    // Anchored y falls towards the bottom. With fromTop 100 the limit is -116: a balloon at -80
    // moves down to it, one at -150 stays.
    place->SetAnchoredY(std::min(place->AnchoredPosition().y, -(fromTop + Gap)));
}

Rect TutorialToast::CardBounds() const
{
    return card->WorldBounds();
}

std::optional<Rect> TutorialToast::WordsBounds() const
{
    // The typing effect draws the message from its start but lays out all of it: the lines are those of the whole.
    std::optional<Rect> words;
    for (const Rect& line : messageText->Layout().BoxesOf(0, messageText->PlainText().size())) {
        const Vec3 low = messageText->GetNode().LocalToWorld(Vec3(messageText->LayoutToLocal(line.Min()), 0));
        const Vec3 high = messageText->GetNode().LocalToWorld(Vec3(messageText->LayoutToLocal(line.Max()), 0));
        // The converted corners may come out in either order, so the box is rebuilt from the
        // smaller coordinate: y values of 300 and 260 give y 260 and height 40.
        const Rect box{std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                       std::abs(high.y - low.y)};
        // The first line starts the union; starting from an empty rectangle would stretch the box
        // to the world's origin.
        words = words ? words->Union(box) : box;
    }
    return words;
}

Vec2 TutorialToast::BottomLeftRectTransformPosition() const
{
    return Vec2(balloonPosition->GetNode().WorldPosition());
}

namespace {

// Parameters are taken by value, because the caller returns without awaiting the task and its own
// arguments may be gone by then.
Task<> OpenMessage(Weak<ILayerHandler> handler, Callback<> onClose, std::vector<std::string> messages,
                   Backdrop backdrop)
{
    const Ref<ILayerHandler> layers = handler.Lock();
    if (!layers)
        co_return;
    const auto toast = co_await layers->AddLayerAsync<TutorialToast>(LayerType::Front, SubLayerType::TutorialToast);
    // Setup may be called as soon as the layer is there, since it waits for the transition itself.
    toast->Setup(std::move(onClose), std::move(messages), TutorialToast::Texts::Translated);
    if (backdrop == Backdrop::Dimmed)
        toast->EnableGray();
}

} // namespace

void OpenTutorialMessage(ILayerHandler& layers, Callback<> onClose, std::vector<std::string> messages,
                         Backdrop backdrop)
{
    // Without a message there is nothing to read, and the caller goes on at once.
    if (messages.empty()) {
        if (onClose)
            onClose();
        return;
    }
    OpenMessage(Weak<ILayerHandler>(&layers), std::move(onClose), std::move(messages), backdrop).Forget();
}

} // namespace Verant::Pomlet::Tutorial
