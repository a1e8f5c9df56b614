#pragma once

#include "app/Prelude.h"
#include "app/core/Repository.h"
#include "app/core/layer/SubLayerType.h"

namespace Engine {
class Template;
}

namespace Verant::Pomlet {

/// Finds the template of a screen by its type and keeps it for the next opening: every fixed screen, and a few others.
class SubLayerSourceRepository {
public:
    static constexpr int OtherScreensLimit = 10;

    /// Registers a group of screens; those under "UI/Debug" go only to the debug group.
    void AddRepository(const std::vector<SubLayerType>& types, int cacheLimit);
    void AddDebugRepository();

    /// Nothing, with a warning, for a type in no group or without a template.
    Ref<Template> Get(SubLayerType type);

private:
    using Group = Repository<SubLayerType, Ref<Template>>;

    Group* GetRepository(SubLayerType type);
    static Ref<Template> Load(SubLayerType type);

    std::vector<Group> repositories;
};

} // namespace Verant::Pomlet
