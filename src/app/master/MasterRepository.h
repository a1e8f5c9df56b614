#pragma once

#include "app/Prelude.h"
#include "engine/core/DateTime.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class CallInvoker;
template<typename ReplyType>
struct UnaryCall;
} // namespace Engine

namespace Verant::Pomlet {

/// Rows of a master table. A row stays valid for as long as it is held, also after its table has been reloaded.
template<typename Row>
using MasterRows = std::vector<Ref<const Row>>;

/// Whether the server sends a table with a version, so that an unchanged table need not travel again.
enum class Versioning { Checksum, None };

/// What every master table has, whatever its rows: a version and an age.
class MasterRepository : public Object {
public:
    /// Whether the table is empty or too old, and must be loaded. The age is read from the server clock.
    virtual bool Dirty() const;
    /// Forgets the table, so that the next load is a full one. A table without versions keeps its age.
    virtual void Clear();

    /// The version that the server last sent; empty while no table is held.
    const std::string& Checksum() const { return checksum; }
    void SetChecksum(std::string version) { checksum = std::move(version); }

protected:
    explicit MasterRepository(TimeSpan freshFor = TimeSpan::FromMinutes(10),
                              Versioning versioning = Versioning::Checksum)
        : maxAge(freshFor), versioning(versioning)
    {}

    virtual bool IsLoaded() const = 0;
    virtual void ClearRows() = 0;

    /// Makes the table fresh. A reply with a version carries a new table: then the old rows go and this returns true.
    bool TakeVersion(const std::string& version);
    void Stamp();

    DateTime updatedTime = DateTime::Earliest();

private:
    TimeSpan maxAge;
    Versioning versioning;
    std::string checksum;
};

/// A master table that is filled from replies of type `Reply`.
template<typename Reply>
class IMasterRepository : public MasterRepository {
public:
    /// A builder of the table's own call. Each attempt carries the version of its moment.
    auto GetUnaryCallFunc() const
    {
        return [self = Ref(this)](CallInvoker& invoker) { return self->StartCall(invoker); };
    }

    /// Takes a reply of the table's own call, or its part of the bulk reply.
    virtual void UpdateMaster(const Ref<const Reply>& reply) = 0;

protected:
    using MasterRepository::MasterRepository;

    virtual UnaryCall<Reply> StartCall(CallInvoker& invoker) const = 0;

    /// A request that names the version held.
    template<typename Request>
    Request VersionedRequest() const
    {
        Request request;
        if constexpr (requires { request.checksum(); })
            request.set_checksum(Checksum());
        else
            request.set_client_hash_string(Checksum());
        return request;
    }
};

} // namespace Verant::Pomlet
