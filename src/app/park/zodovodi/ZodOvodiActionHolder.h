#pragma once

#include "app/Prelude.h"
#include "app/park/zodovodi/ZodOvodiActionType.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Template;
}

namespace Verant::Pomlet::Park {

class ZodOvodiAction;

/// The table of the tricks that the park knows how to perform: for each trick id, the chat text that casts it and
/// the trick template that performs it. A template is a node whose component is one kind of `ZodOvodiAction` with its
/// authored values. The shipped table reads all its templates as it is loaded, each on its own, so that a template
/// that does not read costs only its own trick, and what the park holds does not hang on which tricks it has seen.
class ZodOvodiActionHolder final : public Component {
public:
    static constexpr std::string_view TablePath = "Config/ZodOvodiActionHolder";

    struct Item {
        std::string zodOvodiId;
        std::string command;
        /// The resource path of the trick template ("Park/ZodOvodi/Balloon").
        std::string zodOvodiAction;

        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;
    const std::vector<Item>& List() const { return zodOvodiActions; }
    /// The template of the first item of that trick id; none when the table has none or its template does not read.
    /// Never run it: copy it (`Instantiate`).
    Ref<ZodOvodiAction> Get(std::string_view zodOvodiId) const;
    /// The template of the item, read once.
    Ref<ZodOvodiAction> GetTemplate(const Item& item) const;
    /// The kind of the trick id's template; `None` when it has none.
    ZodOvodiActionType GetType(std::string_view zodOvodiId) const;
    /// The trick id of the first item whose template is of that kind; empty when the table has none.
    std::string GetZodOvodiId(ZodOvodiActionType actionType) const;
    /// The table that ships with the game, with every template read; none when it cannot be read.
    static Ref<ZodOvodiActionHolder> LoadBuiltIn();

private:
    std::vector<Item> zodOvodiActions;
    /// The templates read so far by path, none for those that do not read.
    mutable std::map<std::string, Ref<Template>, std::less<>> templates;
};

} // namespace Verant::Pomlet::Park
