#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "compile/block_program.h"
#include "compile/long_program.h"
#include "compile/module.h"
#include "runtime/classes.h"
#include "runtime/convert.h"
#include "runtime/operators.h"

namespace zuv::basic {

// Nodes that produce a value. Typed variants exist where the static types allow a shortcut.

// Reads a slot as an integer without copying the Value.
inline int64_t SlotInt(const Value& v, const VarType& t) {
  if (IsIntegerType(t.type) && !t.array) return v.RawInt();
  if (t.type == Type::Double && !t.array) return RoundToType(v.RawReal(), Type::LongLong);
  return ToIntegerType(v, Type::LongLong);
}

struct ConstNode final : ExprOf<ExprKind::ConstNode> {
  Value v;
  double d = 0;
  int64_t i = 0;
  bool numeric = false;
  bool integral = false;
  explicit ConstNode(Value value);
  Value Eval(Frame&) override { return v; }
  double EvalD(Frame&) override { return numeric ? d : ToDouble(v); }
  int64_t EvalI(Frame& f) override { return integral ? i : Expr::EvalI(f); }
  bool Pure() const override { return true; }
  bool IsConstant() const override { return true; }
  bool EmitBlock(BlockProgram& p) const override { return numeric && p.Constant(d); }
};

struct LocalNode final : ExprOf<ExprKind::LocalNode> {
  int32_t slot;
  explicit LocalNode(int32_t s, VarType t) : slot(s) { type = t; }
  Value Eval(Frame& f) override { return f.L[slot]; }
  double EvalD(Frame& f) override {
    if (type.type == Type::Double) return f.L[slot].RawReal();
    if (IsIntegerType(type.type) && !type.array) return static_cast<double>(f.L[slot].RawInt());
    return ToDouble(f.L[slot]);
  }
  int64_t EvalI(Frame& f) override { return SlotInt(f.L[slot], type); }
  bool Pure() const override { return true; }
  Value* Address(Frame& f) override { return &f.L[slot]; }
  double* AddressD(Frame& f) override {
    return type.type == Type::Double ? f.L[slot].RealSlot() : nullptr;
  }
  bool EmitBlock(BlockProgram& p) const override {
    if (type.array) return false;
    if (type.type == Type::Double) return p.Leaf(BlockProgram::Code::DoubleLocal, slot);
    return IsIntegerType(type.type) && p.Leaf(BlockProgram::Code::LongLocal, slot);
  }
};

struct GlobalNode final : ExprOf<ExprKind::GlobalNode> {
  int32_t slot;
  explicit GlobalNode(int32_t s, VarType t) : slot(s) { type = t; }
  Value Eval(Frame& f) override { return f.m->globals[static_cast<size_t>(slot)]; }
  int64_t EvalI(Frame& f) override {
    return SlotInt(f.m->globals[static_cast<size_t>(slot)], type);
  }
  double EvalD(Frame& f) override {
    const Value& v = f.m->globals[static_cast<size_t>(slot)];
    return type.type == Type::Double ? v.RawReal() : ToDouble(v);
  }
  Value* Address(Frame& f) override { return &f.m->globals[static_cast<size_t>(slot)]; }
  bool KeepsArrays(std::vector<ElementNode*>&) override { return true; }
  double* AddressD(Frame& f) override {
    return type.type == Type::Double ? f.m->globals[static_cast<size_t>(slot)].RealSlot() : nullptr;
  }
  bool EmitBlock(BlockProgram& p) const override {
    return type == VarType{Type::Double} && p.Leaf(BlockProgram::Code::DoubleGlobal, slot);
  }
};

// A ByRef parameter of type Double: the frame holds a double*.
struct RefDoubleNode final : ExprOf<ExprKind::RefDoubleNode> {
  int32_t ref;
  explicit RefDoubleNode(int32_t r) : ref(r) { type = VarType{Type::Double}; }
  Value Eval(Frame& f) override { return Value(*static_cast<double*>(f.R[ref])); }
  double EvalD(Frame& f) override { return *static_cast<double*>(f.R[ref]); }
  double* AddressD(Frame& f) override { return static_cast<double*>(f.R[ref]); }
  bool Pure() const override { return true; }
  bool EmitBlock(BlockProgram& p) const override {
    return p.Leaf(BlockProgram::Code::DoubleRef, ref);
  }
};

// Any other ByRef parameter: the frame holds a Value*.
struct RefValueNode final : ExprOf<ExprKind::RefValueNode> {
  int32_t ref;
  explicit RefValueNode(int32_t r, VarType t) : ref(r) { type = t; }
  Value Eval(Frame& f) override { return *static_cast<Value*>(f.R[ref]); }
  double EvalD(Frame& f) override { return ToDouble(*static_cast<Value*>(f.R[ref])); }
  int64_t EvalI(Frame& f) override { return SlotInt(*static_cast<Value*>(f.R[ref]), type); }
  Value* Address(Frame& f) override { return static_cast<Value*>(f.R[ref]); }
  bool KeepsArrays(std::vector<ElementNode*>&) override { return true; }
};

// arr(i, j, ...): the flat index with bounds checks; Double arrays stay unboxed.
struct ElementNode final : ExprOf<ExprKind::ElementNode> {
  ExprP array;
  std::vector<ExprP> index;
  ElementNode(ExprP a, std::vector<ExprP> i, VarType t);
  // The array and flat index of an element of a typed array variable with one or two indexes
  // that have no side effects; nullptr whenever anything is unusual (not an array yet, another
  // element kind or rank, out of bounds), for the general path to handle or to raise.
  // kNested: an index that is itself such an element of an integer array is read in place
  // (one level deep, so that the fast path stays free of recursion).
  template <bool kNested = true>
  [[gnu::always_inline]] ValueArray* FastLocate(Frame& f, size_t& flat) {
    if (fast_ == FastHolder::None) return nullptr;
    Value* h = fast_ == FastHolder::Local    ? &f.L[fast_slot_]
               : fast_ == FastHolder::Global ? &f.m->globals[static_cast<size_t>(fast_slot_)]
                                             : static_cast<Value*>(f.R[fast_slot_]);
    if (!h->IsArray()) [[unlikely]]
      return nullptr;
    ValueArray* a = h->Array().get();
    if (a->Shape() != fast_shape_) [[unlikely]]
      return nullptr;
    const ValueArray::Bound& b0 = a->Dimension(0);
    const int64_t i = FastIndex<kNested>(0, f);
    if (i < b0.lower || i > b0.upper) [[unlikely]]
      return nullptr;
    flat = static_cast<size_t>(i - b0.lower);
    if (fast_index_[1].used) {
      const ValueArray::Bound& b1 = a->Dimension(1);
      const int64_t j = FastIndex<kNested>(1, f);
      if (j < b1.lower || j > b1.upper) [[unlikely]]
        return nullptr;
      flat += static_cast<size_t>(j - b1.lower) * static_cast<size_t>(b0.Count());
    }
    return a;
  }
  // FastLocate by the shortest path for the forms loops use most: a local or ByRef array of
  // rank 1 or 2 whose indexes are integer locals plus or minus a constant, or a local array of
  // rank 1 indexed by such an element of an integer array (kc(mat(i))).
  template <bool kNested = true>
  [[gnu::always_inline]] ValueArray* FastLocateDirect(Frame& f, size_t& flat) {
    switch (form_) {
      case Form::Local1:
        return LocateDirect<FastHolder::Local, 1, false>(f, flat);
      case Form::Local2:
        return LocateDirect<FastHolder::Local, 2, false>(f, flat);
      case Form::Ref1:
        return LocateDirect<FastHolder::Ref, 1, false>(f, flat);
      case Form::Ref2:
        return LocateDirect<FastHolder::Ref, 2, false>(f, flat);
      case Form::Local1ByElement:
        if constexpr (kNested) return LocateDirect<FastHolder::Local, 1, true>(f, flat);
        break;
      case Form::Armed1:
        return LocateArmed<1, false, false>(f, flat);
      case Form::Armed2:
        return LocateArmed<2, false, false>(f, flat);
      case Form::InBounds1:
        return LocateArmed<1, false, true>(f, flat);
      case Form::InBounds2:
        return LocateArmed<2, false, true>(f, flat);
      case Form::Armed1ByElement:
        if constexpr (kNested) return LocateArmed<1, true, false>(f, flat);
        break;
      case Form::Other:
        break;
    }
    return FastLocate<kNested>(f, flat);
  }
  // While a loop runs a statement that keeps its arrays (Expr::KeepsArrays), the array is
  // taken once: FastLocateDirect checks only the indexes, and not even those when every value
  // the loop gives its variable keeps them in bounds. The statement writes no integer local,
  // so the other locals of the indexes keep their values. Disarm restores the usual path.
  struct LoopRange {
    int32_t slot;         // the loop variable
    int64_t first, last;  // the values it takes, first <= last, or none when first > last
  };
  void Arm(Frame& f, const LoopRange& loop);
  void Disarm() {
    if (armed_) form_ = unarmed_form_;
    armed_ = nullptr;
  }
  bool KeepsArrays(std::vector<ElementNode*>& elements) override;
  // The local whose value plus a constant is the one index, when this is a Double element
  // that Arm takes; -1 otherwise.
  int32_t ArmableByLocal() const {
    const bool one = form_ == Form::Local1 || form_ == Form::Ref1;
    return one && fast_kind_ == ValueKind::Double ? fast_index_[0].local : -1;
  }
  // While armed: the element at that local's value `v`, or null when it lies out of bounds.
  double* ArmedAt(int64_t v) {
    const int64_t i = v + fast_index_[0].offset;
    const ValueArray::Bound& b = armed_bounds_[0];
    const bool in =
        form_ == Form::InBounds1 || (form_ == Form::Armed1 && i >= b.lower && i <= b.upper);
    return in ? armed_->Doubles() + (i - b.lower) : nullptr;
  }
  // When every value the loop gives its variable keeps this element in bounds, the element at
  // the variable's value v is data[start + v * per_turn] for as long as the loop's statements
  // keep their arrays: true with `line` set, without arming. False for any other element.
  struct Line {
    double* data = nullptr;
    int64_t start = 0, per_turn = 0;
    double* At(int64_t v) const { return data + (start + v * per_turn); }
  };
  bool LineOver(const Frame& f, const LoopRange& loop, Line& line) const;
  // The same for an element of an integer array, whose values read in place when they have
  // `kind` (IndexRead's test).
  struct ValueLine {
    Value* data = nullptr;
    int64_t start = 0, per_turn = 0;
    ValueKind kind = ValueKind::Empty;
  };
  bool ValueLineOver(const Frame& f, const LoopRange& loop, ValueLine& line) const;
  // k(m(i)): a Double array of rank 1 indexed by an integer element in bounds for the whole
  // loop; each index still needs its own check against `lower` and `upper`.
  struct Gather {
    const double* data = nullptr;
    int64_t lower = 0, upper = -1;
    ValueLine index;
  };
  bool GatherOver(const Frame& f, const LoopRange& loop, Gather& gather) const;
  // All that LineOver, ValueLineOver and GatherOver read of the frame besides the loop's range:
  // the arrays (with their layouts) and the index locals other than the loop variable. While
  // the key and the range stay the same, so does what they find.
  struct LineKey {
    const ValueArray* array[2] = {};
    uint64_t layout[2] = {};
    int64_t local[4] = {};  // this element's indexes, then those of its index element
  };
  LineKey KeyOver(const Frame& f, int32_t loop_slot) const;
  // The frame still gives `key`: the same arrays, each still with its layout, and the same
  // index locals. Reads only those, as a loop entry asks it of each element.
  [[gnu::always_inline]] bool KeyHolds(const Frame& f, int32_t loop_slot,
                                       const LineKey& key) const {
    if (!HoldsAt(*this, f, loop_slot, key, 0)) return false;
    return fast_index_[0].local != kElement ||
           HoldsAt(*fast_index_[0].element, f, loop_slot, key, 1);
  }
  bool EmitBlock(BlockProgram& p) const override { return Fast() && p.Element(this); }
  // Reads the same element as `o` whenever both read in place: the same array variable and
  // the same local plus constant for each index.
  bool SameElementAs(const ElementNode& o) const {
    const bool direct = form_ == Form::Local1 || form_ == Form::Local2 || form_ == Form::Ref1 ||
                        form_ == Form::Ref2;
    if (!direct || form_ != o.form_ || fast_slot_ != o.fast_slot_ || fast_shape_ != o.fast_shape_)
      return false;
    for (size_t k = 0; k < 2; ++k) {
      const FastIndexRead &a = fast_index_[k], &b = o.fast_index_[k];
      if (a.used != b.used || (a.used && (a.local != b.local || a.offset != b.offset)))
        return false;
    }
    return true;
  }
  // FastLocate applies to this element at all.
  bool Fast() const { return fast_ != FastHolder::None; }
  // An index of this element reads local `slot`, or may (an index that is not an integer local
  // plus a constant, a constant, or such an element).
  bool IndexMayRead(int32_t slot) const {
    for (const FastIndexRead& r : fast_index_) {
      if (!r.used || r.local == kConstant) continue;
      if (r.local == slot || r.local == kCall) return true;
      if (r.local == kElement && r.element->IndexMayRead(slot)) return true;
    }
    return false;
  }
  // `keep` holds an array that only the expression produced.
  ValueArray& Target(Frame& f, size_t& flat, Value& keep);
  Value* Holder(Frame& f, Value& keep);
  // The element of the array in `holder`.
  ValueArray& Locate(Frame& f, Value* holder, size_t& flat);
  // v(args) on a Variant that holds no array: an object's default member, else an error.
  Value NotArray(Frame& f, const Value& holder);
  Value Eval(Frame& f) override;
  double EvalD(Frame& f) override;
  int64_t EvalI(Frame& f) override;
  Value* Address(Frame& f) override;
  double* AddressD(Frame& f) override;

 private:
  enum class FastHolder : uint8_t { None, Local, Global, Ref };
  enum class Form : uint8_t {
    Other,
    Local1,
    Local2,
    Ref1,
    Ref2,
    Local1ByElement,
    Armed1,
    Armed2,
    Armed1ByElement,
    InBounds1,
    InBounds2
  };
  // The array of this element's holder when it has the fast shape, else null.
  ValueArray* DirectArray(const Frame& f) const;
  // The flat position of this element at the loop variable's value v is start + v * per_turn,
  // in bounds of `a` for every value of the loop.
  bool AffineOver(const Frame& f, const LoopRange& loop, ValueArray*& a, int64_t& start,
                  int64_t& per_turn) const;
  // Every index in bounds for each value of the loop variable.
  bool InBoundsOver(const Frame& f, const LoopRange& loop, const ValueArray::Bound* bounds,
                    size_t rank) const;
  [[gnu::always_inline]] static bool HoldsAt(const ElementNode& e, const Frame& f,
                                             int32_t loop_slot, const LineKey& key, size_t at) {
    const Value* h = e.fast_ == FastHolder::Local ? &f.L[e.fast_slot_]
                                                  : static_cast<const Value*>(f.R[e.fast_slot_]);
    // The array is alive while its holder has it, so its layout can be read.
    if (!h->IsArray() || h->Array().get() != key.array[at] ||
        key.array[at]->Layout() != key.layout[at])
      return false;
    for (size_t k = 0; k < 2; ++k) {
      const FastIndexRead& r = e.fast_index_[k];
      if (KeyedLocal(r, loop_slot) && f.L[r.local].RawInt() != key.local[2 * at + k]) return false;
    }
    return true;
  }
  template <size_t kRank, bool kByElement, bool kInBounds>
  [[gnu::always_inline]] ValueArray* LocateArmed(Frame& f, size_t& flat) {
    int64_t i = 0;
    if constexpr (kByElement)
      i = fast_index_[0].element->ArmedIndexRead(f);
    else
      i = f.L[fast_index_[0].local].RawInt() + fast_index_[0].offset;
    if (!kInBounds && (i < armed_bounds_[0].lower || i > armed_bounds_[0].upper)) [[unlikely]]
      return nullptr;
    flat = static_cast<size_t>(i - armed_bounds_[0].lower);
    if constexpr (kRank == 2) {
      const int64_t j = f.L[fast_index_[1].local].RawInt() + fast_index_[1].offset;
      if (!kInBounds && (j < armed_bounds_[1].lower || j > armed_bounds_[1].upper)) [[unlikely]]
        return nullptr;
      flat += static_cast<size_t>(j - armed_bounds_[1].lower) * armed_stride_;
    }
    return armed_;
  }
  template <FastHolder kHolder, size_t kRank, bool kByElement>
  [[gnu::always_inline]] ValueArray* LocateDirect(Frame& f, size_t& flat) {
    const Value* h = kHolder == FastHolder::Local ? &f.L[fast_slot_]
                                                  : static_cast<const Value*>(f.R[fast_slot_]);
    if (!h->IsArray()) [[unlikely]]
      return nullptr;
    ValueArray* a = h->Array().get();
    if (a->Shape() != fast_shape_) [[unlikely]]
      return nullptr;
    const ValueArray::Bound& b0 = a->Dimension(0);
    int64_t i = 0;
    if constexpr (kByElement)
      i = fast_index_[0].element->ArmedIndexRead(f);
    else
      i = f.L[fast_index_[0].local].RawInt() + fast_index_[0].offset;
    if (i < b0.lower || i > b0.upper) [[unlikely]]
      return nullptr;
    flat = static_cast<size_t>(i - b0.lower);
    if constexpr (kRank == 2) {
      const ValueArray::Bound& b1 = a->Dimension(1);
      const int64_t j = f.L[fast_index_[1].local].RawInt() + fast_index_[1].offset;
      if (j < b1.lower || j > b1.upper) [[unlikely]]
        return nullptr;
      flat += static_cast<size_t>(j - b1.lower) * static_cast<size_t>(b0.Count());
    }
    return a;
  }
  // An index that is an integer local plus or minus a constant, or a constant, is read without
  // a call. A sum beyond a Long is beyond every bound too: the general path raises its overflow.
  static constexpr int32_t kCall = -1, kConstant = -2, kElement = -3;
  struct FastIndexRead {
    int32_t local = kCall;
    bool used = false;
    int64_t offset = 0;
    ElementNode* element = nullptr;  // kElement
  };
  // An index local that a LineKey holds: any but the loop variable's.
  static bool KeyedLocal(const FastIndexRead& r, int32_t loop_slot) {
    return r.used && r.local >= 0 && r.local != loop_slot;
  }
  template <bool kNested>
  [[gnu::always_inline]] int64_t FastIndex(size_t k, Frame& f) {
    const FastIndexRead& r = fast_index_[k];
    if (r.local >= 0) return f.L[r.local].RawInt() + r.offset;
    if (r.local == kConstant) return r.offset;
    if constexpr (kNested)
      if (r.local == kElement) return r.element->IndexRead(f);
    return index[k]->EvalI(f);
  }
  // The same inside an armed loop, where the index element is most often in bounds throughout.
  [[gnu::always_inline]] int64_t ArmedIndexRead(Frame& f) {
    if (form_ == Form::InBounds1) {
      const Value& v = armed_->Values()[f.L[fast_index_[0].local].RawInt() + fast_index_[0].offset -
                                        armed_bounds_[0].lower];
      if (v.Kind() == fast_kind_) [[likely]]
        return v.RawInt();
    }
    return IndexRead(f);
  }
  // This element, of an integer array, as another element's index.
  int64_t IndexRead(Frame& f) {
    size_t flat = 0;
    if (ValueArray* a = FastLocateDirect<false>(f, flat)) [[likely]] {
      const Value& v = a->Values()[flat];
      if (v.Kind() == fast_kind_) return v.RawInt();
    }
    return ElementNode::EvalI(f);
  }
  static FastIndexRead FastIndexOf(Expr& e);
  bool ReadsElementIndex() const {
    return fast_index_[0].local == kElement || fast_index_[1].local == kElement;
  }
  // The general paths, out of line so that the fast ones need no stack frame.
  [[gnu::noinline]] double SlowEvalD(Frame& f);
  [[gnu::noinline]] Value SlowEval(Frame& f);
  [[gnu::noinline]] Value* SlowAddress(Frame& f);
  [[gnu::noinline]] double* SlowAddressD(Frame& f);
  FastHolder fast_ = FastHolder::None;
  Form form_ = Form::Other;
  Form unarmed_form_ = Form::Other;
  ValueArray* armed_ = nullptr;
  ValueArray::Bound armed_bounds_[2];
  size_t armed_stride_ = 0;
  ValueKind fast_kind_ = ValueKind::Empty;
  uint16_t fast_shape_ = 0;  // ValueArray::ShapeKey of the arrays the fast path reads
  int32_t fast_slot_ = -1;
  FastIndexRead fast_index_[2];
};

// A field of a record value.
struct FieldNode final : ExprOf<ExprKind::FieldNode> {
  ExprP record;
  int32_t field;
  FieldNode(ExprP r, int32_t i, VarType t) : record(std::move(r)), field(i) { type = t; }
  Value Eval(Frame& f) override;
  Value* Address(Frame& f) override;
};

enum class DOp : uint8_t { Add, Sub, Mul, Div, Pow };

constexpr ExprKind DoubleKind(DOp op) {
  switch (op) {
    case DOp::Add:
      return ExprKind::DoubleAdd;
    case DOp::Sub:
      return ExprKind::DoubleSub;
    case DOp::Mul:
      return ExprKind::DoubleMul;
    case DOp::Div:
      return ExprKind::DoubleDiv;
    case DOp::Pow:
      break;
  }
  return ExprKind::DoublePow;
}

template <DOp op>
struct DoubleBinary final : ExprOf<DoubleKind(op)> {
  ExprP a, b;
  DoubleBinary(ExprP x, ExprP y) : a(std::move(x)), b(std::move(y)) {
    this->type = VarType{Type::Double};
  }
  double EvalD(Frame& f) override {
    double x = a->EvalD(f), y = b->EvalD(f);
    if constexpr (op == DOp::Add) return Finite(x + y);
    if constexpr (op == DOp::Sub) return Finite(x - y);
    if constexpr (op == DOp::Mul) return Finite(x * y);
    if constexpr (op == DOp::Div) return DivideChecked(x, y);
    if constexpr (op == DOp::Pow) return PowerChecked(x, y);
  }
  static double Finite(double r) {
    if (!std::isfinite(r)) [[unlikely]]
      Fail(ErrorNumber::Overflow);
    return r;
  }
  Value Eval(Frame& f) override { return Value(EvalD(f)); }
  bool Pure() const override { return a->Pure() && b->Pure(); }
  bool EmitBlock(BlockProgram& p) const override {
    return a->EmitBlock(p) && b->EmitBlock(p) && p.Operator(op);
  }
};

enum class CmpOp : uint8_t { Eq, Ne, Lt, Le, Gt, Ge };

template <typename T>
inline bool CompareWith(CmpOp op, T x, T y) {
  switch (op) {
    case CmpOp::Eq:
      return x == y;
    case CmpOp::Ne:
      return x != y;
    case CmpOp::Lt:
      return x < y;
    case CmpOp::Le:
      return x <= y;
    case CmpOp::Gt:
      return x > y;
    case CmpOp::Ge:
      return x >= y;
  }
  return false;
}

// Comparison of two expressions whose types are numeric and not Variant.
struct NumericCompare final : ExprOf<ExprKind::NumericCompare> {
  ExprP a, b;
  CmpOp op;
  bool integers;
  NumericCompare(CmpOp o, ExprP x, ExprP y, bool ints)
      : a(std::move(x)), b(std::move(y)), op(o), integers(ints) {
    type = VarType{Type::Boolean};
  }
  bool EvalB(Frame& f) override {
    if (integers) return CompareWith(op, a->EvalI(f), b->EvalI(f));
    return CompareWith(op, a->EvalD(f), b->EvalD(f));
  }
  Value Eval(Frame& f) override { return Value(EvalB(f)); }
  double EvalD(Frame& f) override { return EvalB(f) ? -1.0 : 0.0; }
  int64_t EvalI(Frame& f) override { return EvalB(f) ? -1 : 0; }
  bool Pure() const override { return a->Pure() && b->Pure(); }
};

// Long arithmetic with overflow checks.
struct LongBinary final : ExprOf<ExprKind::LongBinary> {
  ExprP a, b;
  BinOp op;
  LongBinary(BinOp o, ExprP x, ExprP y) : a(std::move(x)), b(std::move(y)), op(o) {
    type = VarType{Type::Long};
    leaf_a_ = LeafOf(*a);
    leaf_b_ = LeafOf(*b);
    program_.Build(*this);
  }
  // The whole tree below in one call: for callers that know they hold a LongBinary.
  [[gnu::always_inline]] int64_t EvalInPlace(Frame& f) {
    if (!program_.Empty()) [[likely]]
      return program_.Run(f);
    return Evaluate(f);
  }
  int64_t EvalI(Frame& f) override { return EvalInPlace(f); }
  Value Eval(Frame& f) override { return Value(static_cast<int32_t>(EvalI(f))); }
  double EvalD(Frame& f) override { return static_cast<double>(EvalI(f)); }
  bool Pure() const override { return a->Pure() && b->Pure(); }
  bool KeepsArrays(std::vector<ElementNode*>& elements) override {
    return a->KeepsArrays(elements) && b->KeepsArrays(elements);
  }

 private:
  // An integer local or integral constant operand, read without a call.
  struct Leaf {
    int32_t local = -1;
    bool constant = false;
    int64_t value = 0;
  };
  static Leaf LeafOf(const Expr& e);
  // Node by node, for a tree too deep for one program.
  int64_t Evaluate(Frame& f);
  [[gnu::always_inline]] static int64_t Read(const Leaf& l, Expr& e, Frame& f) {
    if (l.local >= 0) return f.L[l.local].RawInt();
    if (l.constant) return l.value;
    return e.EvalI(f);
  }
  Leaf leaf_a_, leaf_b_;
  LongProgram program_;  // empty for one operator, or where an operator above runs this one
  friend struct LongTreeSteps;
};

struct GenericBinary final : ExprOf<ExprKind::GenericBinary> {
  ExprP a, b;
  BinOp op;
  bool widen;
  MixedCompare mixed = MixedCompare::Lenient;  // comparisons only
  GenericBinary(BinOp o, ExprP x, ExprP y, VarType t, bool w)
      : a(std::move(x)), b(std::move(y)), op(o), widen(w) {
    type = t;
  }
  Value Eval(Frame& f) override;
};

// And / Or on two Booleans, short of nothing: Basic evaluates both sides.
struct BoolBinary final : ExprOf<ExprKind::BoolBinary> {
  ExprP a, b;
  BinOp op;
  BoolBinary(BinOp o, ExprP x, ExprP y) : a(std::move(x)), b(std::move(y)), op(o) {
    type = VarType{Type::Boolean};
  }
  bool EvalB(Frame& f) override;
  Value Eval(Frame& f) override { return Value(EvalB(f)); }
};

struct NegateNode final : ExprOf<ExprKind::NegateNode> {
  ExprP a;
  bool widen;
  NegateNode(ExprP x, bool w) : a(std::move(x)), widen(w) { type = a->type; }
  Value Eval(Frame& f) override { return Negate(a->Eval(f), widen); }
  double EvalD(Frame& f) override {
    if (type.type == Type::Double) return -a->EvalD(f);
    return Expr::EvalD(f);
  }
  bool Pure() const override { return a->Pure(); }
  bool EmitBlock(BlockProgram& p) const override {
    return type == VarType{Type::Double} && a->EmitBlock(p) && p.Negate();
  }
};

struct NotNode final : ExprOf<ExprKind::NotNode> {
  ExprP a;
  explicit NotNode(ExprP x) : a(std::move(x)) { type = a->type; }
  Value Eval(Frame& f) override { return LogicalNot(a->Eval(f)); }
  bool EvalB(Frame& f) override {
    if (type.type == Type::Boolean) return !a->EvalB(f);
    return Expr::EvalB(f);
  }
};

// (x) around a variable: the value, never the variable (so a ByRef parameter gets a copy).
struct ParenNode final : ExprOf<ExprKind::ParenNode> {
  ExprP a;
  explicit ParenNode(ExprP x) : a(std::move(x)) { type = a->type; }
  Value Eval(Frame& f) override { return a->Eval(f); }
  double EvalD(Frame& f) override { return a->EvalD(f); }
  int64_t EvalI(Frame& f) override { return a->EvalI(f); }
  bool EvalB(Frame& f) override { return a->EvalB(f); }
  bool Pure() const override { return a->Pure(); }
  bool EmitBlock(BlockProgram& p) const override { return a->EmitBlock(p); }
};

// Converts to a declared type (CDbl, CLng, assignments across types).
struct ConvertNode final : ExprOf<ExprKind::ConvertNode> {
  ExprP a;
  ConvertNode(ExprP x, VarType t) : a(std::move(x)) { type = t; }
  Value Eval(Frame& f) override { return Coerce(a->Eval(f), type); }
  double EvalD(Frame& f) override {
    if (type.type == Type::Double) return a->EvalD(f);
    return Expr::EvalD(f);
  }
  bool EmitBlock(BlockProgram& p) const override {
    return type == VarType{Type::Double} && a->EmitBlock(p);
  }
};

// A math function of one Double.
struct MathNode final : ExprOf<ExprKind::MathNode> {
  ExprP a;
  double (*fn)(double);
  MathNode(ExprP x, double (*g)(double)) : a(std::move(x)), fn(g) { type = VarType{Type::Double}; }
  double EvalD(Frame& f) override { return fn(a->EvalD(f)); }
  Value Eval(Frame& f) override { return Value(EvalD(f)); }
  bool Pure() const override { return a->Pure(); }
};

// Err and its properties, read from the machine's error state.
struct ErrNode final : ExprOf<ExprKind::ErrNode> {
  int what;  // 0 Number, 1 Description, 2 Source, 3 Erl
  explicit ErrNode(int w) : what(w) {
    type = VarType{w == 0 || w == 3 ? Type::Long : Type::String};
  }
  Value Eval(Frame& f) override {
    const ErrState& e = f.m->err;
    if (what == 0) return Value(e.number);
    if (what == 1) return Value(e.description);
    if (what == 2) return Value(e.source);
    return Value(int32_t{0});
  }
};

// How one argument reaches a user procedure's parameter.
enum class ArgMode : uint8_t { Value, RefDouble, RefValue, Missing };
struct ArgBind {
  ExprP expr;
  ArgMode mode = ArgMode::Value;
};

struct CallNode final : ExprOf<ExprKind::CallNode> {
  const Proc* proc;
  std::vector<ArgBind> args;
  CallNode(const Proc* p, std::vector<ArgBind> a, VarType t) : proc(p), args(std::move(a)) {
    type = t;
  }
  Value Eval(Frame& f) override;
  double EvalD(Frame& f) override;
  static constexpr size_t kMaxInlineArgs = 4;
  bool CanInline() {
    if (inline_state != kUndecided) [[likely]]
      return inline_state != kNotInline;
    return DecideInline();
  }
  bool DecideInline();
  double Inline(Frame& f) {
    if (inline_state == kOneRef) return InlineOneRef(f);
    return proc->inline_by_ref ? InlineRefs(f) : InlineSlots(f);
  }
  // EvalD with the call of a one-argument expression function taken in place: for callers
  // that know they hold a CallNode (a statement accumulating calls, say).
  [[gnu::always_inline]] double EvalDInPlace(Frame& f) {
    if (inline_state == kOneRef) [[likely]]
      return InlineOneRef(f);
    return CallNode::EvalD(f);
  }
  // The commonest expression function: one ByRef Double parameter, so the frame needs no
  // locals and the binding no loop.
  [[gnu::always_inline]] double InlineOneRef(Frame& f) {
    double copy = args[0].expr->EvalD(f);
    void* ref = &copy;
    Frame g;
    g.m = f.m;
    g.proc = proc;
    g.R = &ref;
    return InlineBody(g);
  }
  double InlineRefs(Frame& f);
  double InlineSlots(Frame& f);
  static constexpr int8_t kUndecided = -1, kNotInline = 0, kInline = 1, kOneRef = 2;
  int8_t inline_state = kUndecided;  // decided at the first call, once the callee is compiled
  [[gnu::always_inline]] double InlineBody(Frame& g) {
    try {
      return proc->inline_body->EvalD(g);
    } catch (RuntimeError& e) {
      FailInBody(e);
    }
  }
  [[noreturn, gnu::cold]] void FailInBody(RuntimeError& e) const;
};

// A call that passes typed variables to ByRef Variant parameters. Each parameter refers to a
// Variant slot of the caller's, filled from the variable before the call; afterwards the
// variable takes the slot's value converted to its own type, as a store through the
// reference would convert it. The variables are ones whose place reads only slots.
struct WriteBackCall final : ExprOf<ExprKind::WriteBackCall> {
  struct Back {
    ExprP variable;
    int32_t temp;
  };
  ExprP call;
  std::vector<Back> backs;
  WriteBackCall(ExprP c, std::vector<Back> b) : call(std::move(c)), backs(std::move(b)) {
    type = call->type;
  }
  Value Eval(Frame& f) override;
  void WriteBack(Frame& f);
};

// Calls a procedure: binds arguments from the caller's frame, runs, returns the result.
void Invoke(Frame& caller, const Proc& p, std::vector<ArgBind>& args, Value* result);

using BuiltinFn = Value (*)(Frame& f, std::span<Value> args);

struct BuiltinNode final : ExprOf<ExprKind::BuiltinNode> {
  BuiltinFn fn;
  std::vector<ExprP> args;
  BuiltinNode(BuiltinFn g, std::vector<ExprP> a, VarType t) : fn(g), args(std::move(a)) {
    type = t;
  }
  Value Eval(Frame& f) override;
};

// The arguments of a member call; `names` is empty when none is named, else one per argument
// ("" for a positional one).
struct MemberArgs {
  std::vector<ExprP> exprs;
  std::vector<std::string> names;
};

// Calls member `name` of `target` (its default member when `name` is empty) and writes back
// what the object changed in arguments that are variables. `names` as in MemberArgs.
Value InvokeMember(Frame& f, Dispatch& target, std::string_view name, std::span<ExprP> exprs,
                   std::span<const std::string> names);

// A member of an object: obj.Name(args) or an extension object's global member; an empty name
// is the default member, obj(args).
struct MemberNode final : ExprOf<ExprKind::MemberNode> {
  ExprP object;  // null for a member of module object `object_index`
  int32_t object_index = -1;
  std::string name;
  MemberArgs args;
  MemberNode(ExprP o, int32_t index, std::string n, MemberArgs a)
      : object(std::move(o)), object_index(index), name(std::move(n)), args(std::move(a)) {}
  std::shared_ptr<Dispatch> Target(Frame& f);
  Value Eval(Frame& f) override;
  void Put(Frame& f, const Value& v);
};

// New Collection: a fresh object each time.
struct NewObjectNode final : ExprOf<ExprKind::NewObjectNode> {
  ClassFactory make;
  explicit NewObjectNode(ClassFactory m) : make(m) { type = VarType{Type::Object}; }
  Value Eval(Frame&) override { return Value(make()); }
};

// A variable declared As New: it holds a fresh object whenever it is used while Nothing.
struct AutoNewNode final : ExprOf<ExprKind::AutoNewNode> {
  ExprP variable;
  ClassFactory make;
  AutoNewNode(ExprP v, ClassFactory m) : variable(std::move(v)), make(m) { type = variable->type; }
  Value* Address(Frame& f) override {
    Value* p = variable->Address(f);
    if (p->IsNothing()) *p = Value(make());
    return p;
  }
  Value Eval(Frame& f) override { return *Address(f); }
};

}  // namespace zuv::basic
