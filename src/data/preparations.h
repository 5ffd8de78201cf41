#pragma once

#include <functional>
#include <vector>

namespace kelvor {

// Steps that each prepare one statement of an action before the person
// takes it (Connection::prepare, Dataset::prepareWhere): run one at a time
// while the program waits for the person, so that the action itself, the
// first time in a session too, only runs its statements.
using Preparations = std::vector<std::function<void()>>;

} // namespace kelvor
