#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/basic_binding.h"
#include "zuveza/ref.h"

namespace zuv {

// The adapter's procedure handles, one per prototype row, filed under the row's key (keys
// compare without regard to letter case; of two rows with one key the first stays). A handle is
// made when it is first asked for: most rows are the variables' accessors, which a run through
// the transfer procedures never calls, and a handle costs far more than its row.
class ProcedureTable final {
 public:
  explicit ProcedureTable(Ref<BasicEngine> engine);

  // Room for the rows, when their number is known before they are added.
  void Reserve(size_t rows) { rows_.reserve(rows); }
  void Add(std::string_view key, std::string prototype);
  bool Contains(std::string_view key) const;
  // Fails with 5 for a key no row has.
  BasicProcedure& At(std::string_view key);

 private:
  struct Row {
    std::string folded_key;
    std::string prototype;
    Ref<BasicProcedure> handle;
  };
  const Row* Find(std::string_view key) const;

  Ref<BasicEngine> engine_;
  std::vector<Row> rows_;
};

}  // namespace zuv
