#pragma once

// The kinds and sizes of item icons, apart from their loader, for the many screens that only name them.
namespace Verant::Pomlet {

/// The kinds of item icons; each lies in its own family of thumbnail bundles.
enum class IconType {
    Unknown = 0,
    System = 1,
    Fashion = 2,
    Island = 3,
    Fruit = 4,
    Medicine = 5,
    MedicineSilhouette = 6,
    Food = 7,
    TrimmedFood = 8,
    Pomlet = 9,
    PomletFashion = 10,
    FashionNoBg = 11,
    IslandNoBg = 12,
    PomletFashionNoBg = 13,
    ProfDeco = 14,
};

enum class IconSize { S = 0, M = 1, L = 2 };

} // namespace Verant::Pomlet
