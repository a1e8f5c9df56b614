#pragma once

#include "app/care/ShowerListMenuLayer.h"
#include "engine/core/Math.h"

namespace Verant::Pomlet {

/// The shower list as the care lesson would hand it out: the ordinary list of the player's own creature, whose
/// buttons come on one at a time. Grey washes dim the sheet behind what is not asked for, the smell row can be lifted
/// above them, and marks tell the lesson where to point its arrows. The back key does nothing here.
class TutorialShowerListMenuLayer : public ShowerListMenuLayer {
public:
    /// No grey, and every button off.
    void SetTutorial();
    void AllButtonDisabled();
    /// Greys the whole sheet; the grey around the shower items goes with it.
    void SetGrayOverlay(bool value);
    /// Greys all but the shower items.
    void SetShowerOnly(bool value);
    /// Only the feed button, only the shower items, or only the potty can be used.
    void SetFeedOnly();
    void SetWashOnly();
    void SetPottyOnly();
    void SetWashDisabled();
    void SetPottyDisabled();
    void SetSmellHighLight(bool value);

    /// Where the lesson's arrows point, as the marks stand on the screen.
    Vec2 PottyButtonRectTransformPosition() const;
    Vec2 ShowerRectTransformPosition() const;

    void Describe(Fields& fields) override;

protected:
    void OnBack(BackReason reason) override;

private:
    Ref<Node> grayOverlay;
    Ref<Node> grayOtherThanShower;
    Ref<Node> pottyArrowPosition;
    Ref<Node> showerArrowPosition;
    Ref<Node> smellHighLightCanvas;
};

} // namespace Verant::Pomlet
