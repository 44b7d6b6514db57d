#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "compile/block_program.h"
#include "compile/expr_nodes.h"
#include "compile/loop_kernels.h"

// Passes four doubles at a time on x86-64 processors that have them, chosen when the program
// starts. Not on Windows, whose 64-bit GCC does not align the stack for their spills.
#if defined(__x86_64__) && !defined(_WIN32)
#define ZUV_WIDE_BLOCK_PASSES 1
#else
#define ZUV_WIDE_BLOCK_PASSES 0
#endif

namespace zuv::basic {

// x(i + a) = <value> as the one statement of a loop over i, where the value is + - * and
// negation over Double or integer elements, gathers k(m(i)), constants and variables the
// statement does not write. Found when compiling: the steps of the value with a place for each.
struct BlockAssign {
  static constexpr size_t kMaxDepth = 6;  // blocks of values held at once
  static constexpr size_t kMaxLeaves = 12, kMaxInvariants = 16;
  enum class OpCode : uint8_t { Load, Counter, Both, FirstOnly, SecondOnly, Negate };
  // FirstOnly: the second operand is the invariant `scalar`; SecondOnly the other way round.
  struct Op {
    OpCode code;
    BlockProgram::Code arith = BlockProgram::Code::Add;
    uint8_t to = 0, from = 0;  // blocks: the result, and the other operand of Both
    int32_t scalar = -1;       // an invariant, or the leaf a Load reads
    // Both only: one operand is first put through the FirstOnly or SecondOnly operator
    // `inner`, whose own pass is gone, so that its values never go to memory.
    OpCode inner = OpCode::Both;
    BlockProgram::Code inner_arith = BlockProgram::Code::Add;
    bool inner_on_first = false;
    int32_t inner_scalar = -1;
  };
  // Invariants are worked out once a loop starts, in order: each is a leaf's value or an
  // operator applied to two invariants before it (or negation of one).
  struct Invariant {
    BlockProgram::Step leaf;  // leaf.code an operator: of invariants `first` and `second`
    int32_t first = -1, second = -1;
  };
  ElementNode* target = nullptr;
  std::vector<const ElementNode*> leaves;
  std::vector<Invariant> invariants;
  std::vector<Op> ops;
  int32_t loop_slot = -1;
  // No + - * on a block: the statement raises nothing for a value that is not finite.
  bool arithmetic = false;
};

// The plan for `body`, the statement of a loop over `loop_slot`; null for any other statement.
std::unique_ptr<BlockAssign> BlockAssignOf(Instr& body, int32_t loop_slot);

// Runs a BlockAssign over up to kBlock turns at a time: each leaf read along its line, each
// operator one pass over the block (one with an invariant inside the pass of the operator of
// two blocks that takes its result), then the results stored in turn order while each is finite
// and each gathered index in bounds, each poll that looks at the budgets taken between the turns
// it falls between. The first turn that is not so is left to the statement,
// which raises what it always raises with the turns before it done, as they would have been.
// Take answers false, and nothing runs, when an element may leave its bounds over the loop, the
// target array is read at another element (or through a ByRef Double), or a leaf is unusual.
class BlockAssignKernel {
 public:
  // Whether loops taken from now on run the wide passes; false where there are none. Tests
  // turn them off to run the narrow ones; the results are the same bit for bit.
  static bool WidePasses();
  static void SetWidePasses(bool on);
  // Enough turns that a loop of a few hundred cells takes one block; the blocks, 24 KiB, stay
  // well inside the stack a call keeps in reserve.
  static constexpr size_t kBlock = 256;
  class Lines;
  // `lines`: what the loop's last entry found, kept with the loop; taken again while it holds.
  bool Take(Frame& f, const ElementNode::LoopRange& loop, const LoopTurns& turns,
            const BlockAssign& plan, Lines& lines);
  bool operator()(Frame& f, int64_t n) const;

 private:
  enum class LeafKind : uint8_t { Doubles, Values, Gathered };
  // A leaf as Take finds it. No defaults: only the plan's leaves are filled, on each loop entry.
  struct Leaf {
    LeafKind kind;
    ValueKind index_kind;  // Values and Gathered: the kind that reads in place
    const void* data;      // the doubles or Values the leaf lies along
    int64_t start, per_turn;
    const double* table;  // Gathered: the array indexed, from `lower`, span + 1 long
    int64_t lower;
    uint64_t span;
    const double* DoubleAt(int64_t v) const {
      return static_cast<const double*>(data) + (start + v * per_turn);
    }
    const Value* ValueAt(int64_t v) const {
      return static_cast<const Value*>(data) + (start + v * per_turn);
    }
  };
  bool TakeLeaf(const Frame& f, const ElementNode::LoopRange& loop, const ElementNode& e,
                Leaf& leaf) const;
  // Places the target and each leaf along the loop, as `lines` has them or else anew.
  bool TakeLines(Frame& f, const ElementNode::LoopRange& loop, const BlockAssign& plan,
                 Lines& lines);
  // Reads the leaf for `count` turns from loop value n; answers how many read in place.
  size_t Load(const Leaf& leaf, int64_t n, size_t count, double* to) const;
  bool RunBlock(Frame& f, int64_t n) const;
  bool RunWide(Frame& f, int64_t n) const;

  const BlockAssign* plan_ = nullptr;
  ElementNode::Line target_;
  LoopTurns turns_;
  bool wide_ = false;
  std::array<Leaf, BlockAssign::kMaxLeaves> leaves_;
  std::array<double, BlockAssign::kMaxInvariants> invariants_;
  // Two blocks a place, so that no pass writes where it reads.
  alignas(64) mutable std::array<std::array<std::array<double, kBlock>, 2>,
                                 BlockAssign::kMaxDepth> blocks_;

 public:
  // The target and the leaves as an entry placed them, with the keys of their elements and the
  // loop's range then: an entry that finds the same keys over the same range finds the same
  // lines, so it takes these without placing the elements again. Copied into each kernel, so
  // that a run the host starts from a poll may take the loop anew meanwhile.
  class Lines {
    friend class BlockAssignKernel;
    bool valid_ = false;
    int64_t first_ = 0, last_ = -1;
    std::vector<ElementNode::LineKey> keys_;  // the target's, then each leaf's
    ElementNode::Line target_;
    std::vector<Leaf> leaves_;
  };
};

}  // namespace zuv::basic
