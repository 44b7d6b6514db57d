#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "compile/constant_divisor.h"
#include "runtime/lib/errors.h"
#include "runtime/operators.h"
#include "vm/machine.h"

namespace zuv::basic {

struct Expr;
struct LongBinary;

namespace long_steps {
enum class Op : uint8_t { Load, Push, Add, Sub, Mul, IntDiv, Mod, DivConst, ModConst, ModPow2 };
enum class From : uint8_t { Local, Const, Node, Stack };
// A step's operator and where its operand comes from, in one code for one jump.
constexpr uint8_t Code(Op op, From from) {
  return static_cast<uint8_t>(static_cast<uint8_t>(op) * 4 + static_cast<uint8_t>(from));
}
}  // namespace long_steps

// A tree of Long + - * \ Mod flattened into steps over one accumulator, so that the whole
// tree costs one call: operands that are integer locals or constants are read in place, any
// other operand is evaluated by its node. The steps run in the order the tree evaluates its
// operands, and each operator makes the tree's own checks, so errors come from the same
// operator: a result beyond a Long is 6, \ or Mod by 0 is 11.
class LongProgram {
 public:
  using Op = long_steps::Op;
  using From = long_steps::From;
  // Steps stay few: a larger tree keeps programs of its parts.
  static constexpr size_t kMaxDepth = 8, kMaxSteps = 32;

  bool Empty() const { return count_ == 0; }
  // Flattens the tree of Long arithmetic below `root` when it holds two operators or more and
  // fits the limits; the nodes inside then drop their own programs, as this one runs them.
  void Build(LongBinary& root);
  void Clear() {
    steps_.reset();
    count_ = 0;
  }

  [[gnu::always_inline]] int64_t Run(Frame& f) const {
    int64_t stack[kMaxDepth];
    size_t sp = 0;
    int64_t acc = 0;
    for (const Step& s : std::span(steps_.get(), count_)) {
      switch (s.code) {
#define ZUV_LONG_STEP(OP)                                      \
  case long_steps::Code(Op::OP, From::Local):                  \
    acc = Apply<Op::OP>(acc, LocalAt(f, s.offset), stack, sp); \
    break;                                                     \
  case long_steps::Code(Op::OP, From::Const):                  \
    acc = Apply<Op::OP>(acc, s.value, stack, sp);              \
    break;                                                     \
  case long_steps::Code(Op::OP, From::Node):                   \
    acc = Apply<Op::OP>(acc, EvalNode(*s.node, f), stack, sp); \
    break;                                                     \
  case long_steps::Code(Op::OP, From::Stack): {                \
    const int64_t right = acc;                                 \
    acc = Apply<Op::OP>(stack[--sp], right, stack, sp);        \
    break;                                                     \
  }
        ZUV_LONG_STEP(Load)
        ZUV_LONG_STEP(Push)
        ZUV_LONG_STEP(Add)
        ZUV_LONG_STEP(Sub)
        ZUV_LONG_STEP(Mul)
        ZUV_LONG_STEP(IntDiv)
        ZUV_LONG_STEP(Mod)
        ZUV_LONG_STEP(ModPow2)
#undef ZUV_LONG_STEP
        // A constant divisor: the only operand these take (LongTreeSteps::ByConstant).
        case long_steps::Code(Op::DivConst, From::Const):
          acc = ByDivisor<Op::DivConst>(acc, s.divisor);
          break;
        case long_steps::Code(Op::ModConst, From::Const):
          acc = ByDivisor<Op::ModConst>(acc, s.divisor);
          break;
        default:
          __builtin_unreachable();  // Coded gives every step one of the codes above
      }
    }
    return acc;
  }

 private:
  struct Step {
    Op op = Op::Load;
    From from = From::Local;
    uint8_t code = 0;
    uint32_t offset = 0;  // a local's place in bytes, so that its read needs no multiply
    union {
      int64_t value = 0;
      Expr* node;
    };
    ConstantDivisor divisor{2};  // DivConst and ModConst: `value`
  };
  friend struct LongTreeSteps;
  static int64_t LocalAt(const Frame& f, uint32_t offset) {
    return reinterpret_cast<const Value*>(reinterpret_cast<const char*>(f.L) + offset)->RawInt();
  }
  static int64_t EvalNode(Expr& e, Frame& f);
  [[gnu::always_inline]] static int64_t Checked(int64_t r) {
    if (r < INT32_MIN || r > INT32_MAX) [[unlikely]]
      Fail(ErrorNumber::Overflow);
    return r;
  }
  template <Op kOp>
  [[gnu::always_inline]] static int64_t Apply(int64_t x, int64_t y, int64_t* stack, size_t& sp) {
    int64_t r = 0;
    if constexpr (kOp == Op::Load) return y;
    if constexpr (kOp == Op::Push) {
      stack[sp++] = x;
      return y;
    }
    if constexpr (kOp == Op::Add) return Checked(x + y);
    if constexpr (kOp == Op::Sub) return Checked(x - y);
    if constexpr (kOp == Op::Mul) {
      if (__builtin_mul_overflow(x, y, &r)) Fail(ErrorNumber::Overflow);
      return Checked(r);
    }
    if constexpr (kOp == Op::IntDiv) {
      if (y == 0) Fail(ErrorNumber::DivisionByZero);
      return Checked(x / y);
    }
    if constexpr (kOp == Op::Mod) {
      if (y == 0) Fail(ErrorNumber::DivisionByZero);
      return Checked(x % y);
    }
    if constexpr (kOp == Op::ModPow2) {
      // y is a power of two: the remainder takes the dividend's sign, as % does.
      const int64_t low = x & (y - 1);
      return x < 0 && low != 0 ? low - y : low;
    }
    return r;
  }
  // A Long dividend, as it nearly always is, takes the multiply; a wider one divides.
  template <Op kOp>
  [[gnu::always_inline]] static int64_t ByDivisor(int64_t x, const ConstantDivisor& d) {
    if (x == static_cast<int32_t>(x)) [[likely]] {
      const auto narrow = static_cast<int32_t>(x);
      return kOp == Op::DivConst ? d.Quotient(narrow) : d.Remainder(narrow);
    }
    return kOp == Op::DivConst ? Checked(x / d.Divisor()) : x % d.Divisor();
  }
  std::unique_ptr<Step[]> steps_;
  uint8_t count_ = 0;
};

}  // namespace zuv::basic
