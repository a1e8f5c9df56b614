#pragma once

#include "app/core/layer/ScalePopupLayer.h"

namespace Verant::Pomlet {

class Q7Button;

/// A question of the pair work with one way on and one way out: the select button runs what was set up and closes,
/// the close button only closes. Each question has its own template.
class PairWorkSelectPopupLayer : public ScalePopupLayer {
public:
    void Setup(Callback<> onSelect);
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> selectButton;
    Ref<Q7Button> closeButton;
    Callback<> onSelect;
};

} // namespace Verant::Pomlet
