#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Verant::Pomlet {

/// Shows the nodes made for the interface language and hides those made for the others:
/// `<With.TranslateObject jaObjects="#ruby" enObjects="#plain" twObjects="#plain"/>`. A language without nodes of its
/// own leaves the others hidden.
class TranslateObject final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    std::vector<Ref<Node>> jaObjects;
    std::vector<Ref<Node>> enObjects;
    std::vector<Ref<Node>> twObjects;
};

} // namespace Verant::Pomlet
