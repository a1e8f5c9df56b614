#pragma once

#include "app/Prelude.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

/// A label whose text the template gives, marked as an interface text: `<TranslateText text="はい" context="answer"/>`.
/// It is shown in the player's language like any template text; `context` tells the translators which sense is meant.
class TranslateText final : public Text {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    std::string context;
};

} // namespace Verant::Pomlet
