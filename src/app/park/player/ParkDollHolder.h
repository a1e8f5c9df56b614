#pragma once

#include "app/Prelude.h"
#include "app/park/ParkDefines.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class Template;
}

namespace Verant::Pomlet::Park {

/// The table of the dolls that stand in for players who stepped out: a template for each kind and id.
class ParkDollHolder final : public Component {
public:
    static constexpr std::string_view TablePath = "Config/ParkDollHolder";

    struct Item {
        ParkDefines::ParkDollType dollType = ParkDefines::ParkDollType::Diz;
        int dollId = 0;
        Ref<Template> dollObj;

        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;
    /// The first doll of that kind and id; none when the table has none.
    Ref<Template> Get(ParkDefines::ParkDollType dollType, int dollId) const;
    /// The same from the table that ships with the game.
    static Ref<Template> GetBuiltIn(ParkDefines::ParkDollType dollType, int dollId);

private:
    std::vector<Item> parkDollData;
};

} // namespace Verant::Pomlet::Park
