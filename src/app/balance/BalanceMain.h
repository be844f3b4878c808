#pragma once
// `hatchline balance`: the balance runs, their table and their report page.
#include <memory>
#include <string>
#include <vector>

#include "content/data/LevelData.h"

namespace hatchline::balance {

/// `args` are those after "balance". Returns the exit status.
int balanceMain(const std::vector<std::string>& args);

} // namespace hatchline::balance
