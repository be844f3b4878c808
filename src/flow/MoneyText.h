#pragma once
// Number formats of the money labels: "F" and a digit count is fixed point ("F0" gives 13 for
// 12.6); anything else gives the shortest text that reads back to the same float.
#include <string>
#include <string_view>

namespace hatchline {

std::string formatMoney(float value, std::string_view format);

} // namespace hatchline
