// Constants the kit's tests share: pi as the kit's geometry computes with it.
#pragma once

#include <numbers>

namespace kittest {

inline constexpr double kPi = std::numbers::pi;

}  // namespace kittest
