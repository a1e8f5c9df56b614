#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The tags offered when a photo is shared, from the bundle "system/photo/externalsharetag".
class ExternalShareTagDefine final : public Component {
public:
    void Describe(Fields& fields) override;

    const std::vector<std::string>& GetTags() const { return tags; }

    std::vector<std::string> tags;
};

} // namespace Verant::Pomlet
