#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

class Q7Button;

/// What the player's Diz can do on the home island: let go of the heart link with the creatures, take photos, or use
/// a trick. Each choice closes the sheet.
class HomActionLayer : public AbstractSubLayer {
public:
    struct Actions {
        Callback<> onHeart;
        Callback<> onPhoto;
        Callback<> onSkill;
    };

    void Describe(Fields& fields) override;
    void Setup(Actions actions);

private:
    void Choose(Callback<> action);

    Ref<Q7Button> bgButton;
    Ref<Q7Button> heartButton;
    Ref<Q7Button> photoButton;
    Ref<Q7Button> skillButton;
    Actions actions;
};

/// Asks whether the Diz takes up the heart link with the island's creatures again.
class ConnectHeartLayer : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(Callback<> onConnect);

private:
    Ref<Q7Button> bgButton;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> okButton;
    Callback<> onConnect;
};

} // namespace Verant::Pomlet
