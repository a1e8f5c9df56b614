#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

namespace Verant::Pomlet {

class Q7Button;

/// A small menu at the side of the redecoration screen that folds away behind its arrow and holds an undo button.
/// Its animator's integer "state" shows it out of the way, shown or folded.
class PotLayoutSideMenu final : public Component {
public:
    static constexpr int kOut = 0;
    static constexpr int kShow = 1;
    static constexpr int kHide = 2;

    void Describe(Fields& fields) override;

    /// Out of the way while disabled; otherwise shown or folded as the arrow last left it.
    void SetEnable(bool enabled);
    void EnableUndo(bool enabled);
    bool IsShow() const { return isShow; }

    /// Raised by the undo button.
    Callback<> OnUndoButtonEvent;

protected:
    void OnStart() override;

private:
    void SetState(int state);

    Ref<Q7Button> buttonArrow;
    Ref<Q7Button> buttonUndoOn;
    Ref<Node> buttonUndoOff;
    bool isShow = true;
};

} // namespace Verant::Pomlet
