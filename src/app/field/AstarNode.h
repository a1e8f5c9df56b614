#pragma once

namespace Verant::Pomlet {

enum class AstarNodeStatus { None = 0, Open = 1, Close = 2 };

/// A node of the path search. The search reads and writes these fields and chains the nodes it reached by `Parent`;
/// nodes are told apart by identity, so whoever makes them keeps them alive for the whole search.
class IAstarNode {
public:
    virtual ~IAstarNode() = default;

    virtual float Cost() const = 0;
    virtual void SetCost(float cost) = 0;
    virtual float GScore() const = 0;
    virtual void SetGScore(float score) = 0;
    virtual float HCost() const = 0;
    virtual void SetHCost(float cost) = 0;
    virtual AstarNodeStatus Status() const = 0;
    virtual void SetStatus(AstarNodeStatus status) = 0;
    virtual IAstarNode* Parent() const = 0;
    virtual void SetParent(IAstarNode* parent) = 0;
    /// Whether the two stand for the same place.
    virtual bool Equals(const IAstarNode& other) const = 0;
};

} // namespace Verant::Pomlet
