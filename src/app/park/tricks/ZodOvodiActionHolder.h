#pragma once

#include "app/Prelude.h"
#include "app/park/tricks/ZodOvodiActionType.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet::Park {

/// The table of the tricks that the park knows how to perform: for each trick id, the chat text that casts it and
/// the kind of action it is.
class ZodOvodiActionHolder final : public Component {
public:
    static constexpr std::string_view TablePath = "Config/ZodOvodiActionHolder";

    struct Item {
        std::string zodOvodiId;
        std::string command;
        ZodOvodiActionType actionType = ZodOvodiActionType::None;

        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;
    const std::vector<Item>& List() const { return zodOvodiActions; }
    /// The first item of that trick id; none when the table has none.
    const Item* Get(std::string_view zodOvodiId) const;
    /// The trick id of the first item of that kind; empty when the table has none.
    std::string GetZodOvodiId(ZodOvodiActionType actionType) const;
    /// The table that ships with the game; none when it cannot be read.
    static Ref<ZodOvodiActionHolder> LoadBuiltIn();

private:
    std::vector<Item> zodOvodiActions;
};

} // namespace Verant::Pomlet::Park
