#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Verant::Pomlet {

/// Where a node stands among its siblings in each language.
struct LangSiblingIndexInfo {
    Ref<Node> trans;
    int jaIndex = 0;
    int enIndex = 0;
    int zhtwIndex = 0;

    void Describe(Fields& fields);
};

/// Orders nodes by the interface language, such as a name before or after its title:
/// `<With.TranslateSiblingIndex><siblingIndexList trans="#title" jaIndex="1" enIndex="0" zhtwIndex="1"/>...`
class TranslateSiblingIndex final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    /// Moved in this order, each after the ones before it.
    std::vector<LangSiblingIndexInfo> siblingIndexList;
};

} // namespace Verant::Pomlet
