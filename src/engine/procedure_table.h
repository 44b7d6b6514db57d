#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/basic_binding.h"
#include "zuveza/ref.h"
#include "zuveza/variant.h"

namespace zuv {

// The adapter's procedure handles, one per prototype row, filed under the row's key (keys
// compare without regard to letter case; of two rows with one key the first stays). A handle is
// made when it is first asked for: most rows are the variables' accessors, which a run through
// the transfer procedures never calls, and a handle costs far more than its row.
class ProcedureTable final {
 public:
  // `rows` is the prototype table: (r, 1) the prototype, (r, 2) the key.
  ProcedureTable(Ref<BasicEngine> engine, const VariantArray& rows);

  // Fails with 5 for a key no row has.
  BasicProcedure& At(std::string_view key);

 private:
  // The folded key and the prototype of a row are slices of text_, which holds them all.
  struct Row {
    uint32_t key_at = 0, key_size = 0, prototype_at = 0, prototype_size = 0;
    Ref<BasicProcedure> handle;
  };
  std::string_view Slice(uint32_t at, uint32_t size) const { return {text_.data() + at, size}; }
  Row* Find(std::string_view key);

  Ref<BasicEngine> engine_;
  std::string text_;
  std::vector<Row> rows_;
};

}  // namespace zuv
