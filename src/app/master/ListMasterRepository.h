#pragma once

#include "app/master/MasterRepository.h"
#include "engine/core/Shared.h"

#include <optional>
#include <string>

namespace Verant::Pomlet {

/// A master table that is a plain list. An empty list from the server counts as loaded.
template<typename Reply, typename Row>
class ListMasterRepository : public IMasterRepository<Reply> {
public:
    /// A copy of the list, in the server's order; empty before the first load.
    MasterRows<Row> Masters() const { return masters.value_or(MasterRows<Row>()); }

protected:
    using IMasterRepository<Reply>::IMasterRepository;

    /// Takes a reply: with a version, its rows become the list; without one, the list stays and is fresh again.
    template<typename List>
    void Take(const Ref<const Reply>& reply, const std::string& version, const List& list)
    {
        if (this->TakeVersion(version))
            masters = PartsOf(reply, list);
    }

    bool IsLoaded() const override { return masters.has_value(); }
    void ClearRows() override { masters.reset(); }

    std::optional<MasterRows<Row>> masters;
};

} // namespace Verant::Pomlet
