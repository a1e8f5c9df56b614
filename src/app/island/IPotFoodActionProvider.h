#pragma once

namespace Verant::Pomlet {

/// What the home island does for the food that lies on it.
class IPotFoodActionProvider {
public:
    virtual ~IPotFoodActionProvider() = default;

    /// Every food dropped on the island plays its idle animation, or stops it.
    virtual void EnablePotFoodAnimation(bool isEnable) = 0;
};

} // namespace Verant::Pomlet
