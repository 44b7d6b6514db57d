#pragma once

#include "engine/basic_binding.h"
#include "zuveza/keyed_collection.h"

namespace zuv {

// The adapter's procedure handles, one per prototype row, filed under the row's key (keys
// compare without regard to letter case; adding a key twice fails).
class ProcedureTable final : public KeyedCollection<BasicProcedure> {};

}  // namespace zuv
