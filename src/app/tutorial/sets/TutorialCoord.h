#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Callback.h"

#include <vector>

namespace Engine {
class RectTransform;
class Sprite;
} // namespace Engine

namespace Verant::Pomlet {
class Q7Button;
class Q7Image;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Tutorial {

/// The sets chosen so far, side by side: the outfit and the island of one starter set, each with its way back to
/// its list. Each button, and the back key, tells its owner and closes the summary.
class TutorialCoord : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    /// Shows the pictures of set `selectedIndex`; an index the pictures lack leaves them as they are.
    void Setup(int selectedIndex, Callback<> onClose, Callback<> onFashion, Callback<> onIsland);

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    bool UseCurtain() const override { return true; }
    void OnCreate() override;
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    /// Tells the owner through `action`, when there is one, and closes.
    void RunAndClose(const Callback<>& action);

    Ref<RectTransform> bg;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> fashionButton;
    Ref<Q7Button> islandButton;
    Ref<Q7Image> homImage;
    Ref<Q7Image> islandImage;
    std::vector<Ref<Sprite>> homSprites;
    std::vector<Ref<Sprite>> islandSprites;
    Callback<> onClose;
    Callback<> onFashion;
    Callback<> onIsland;
};

} // namespace Verant::Pomlet::Tutorial
