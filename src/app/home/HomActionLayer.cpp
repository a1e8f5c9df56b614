/*
 * Runs two small sheets of the home island whose buttons close the sheet and then call what
 * `Setup` was given; the background and cancel buttons only close it.
 */
#include "app/home/HomActionLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(HomActionLayer);
REGISTER_COMPONENT(ConnectHeartLayer);

void HomActionLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bgButton, heartButton, photoButton, skillButton);
}

void HomActionLayer::Setup(Actions given)
{
    actions = std::move(given);
    bgButton->OnClick(this, [this] { Close(); });
    // The action is looked up at the tap, so a later `Setup` changes what runs.
    heartButton->OnClick(this, [this] { Choose(actions.onHeart); });
    photoButton->OnClick(this, [this] { Choose(actions.onPhoto); });
    skillButton->OnClick(this, [this] { Choose(actions.onSkill); });
}

void HomActionLayer::Choose(Callback<> action)
{
    // The action is a copy of its own, so a new `Setup` from inside it cannot replace it while it
    // runs.
    Close();
    if (action)
        action();
}

void ConnectHeartLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bgButton, cancelButton, okButton);
}

void ConnectHeartLayer::Setup(Callback<> connect)
{
    onConnect = std::move(connect);
    bgButton->OnClick(this, [this] { Close(); });
    cancelButton->OnClick(this, [this] { Close(); });
    okButton->OnClick(this, [this] {
        Close();
        if (onConnect)
            onConnect();
    });
}

} // namespace Verant::Pomlet
