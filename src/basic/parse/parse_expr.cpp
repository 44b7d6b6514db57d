/*
 * Turns expression tokens into typed nodes by descending through operator levels: ParseBinaryLevel
 * walks the levels of kBinary, and beneath the tightest one ParseUnary, ParsePower and
 * ParsePrimary take signs, powers and operands. MakeBinary chooses a node class from the declared
 * types of both operands, and Fold replaces an operator on constants by its value. The methods
 * share the token position and two counters, depth_ for nesting and operators_ for chain length,
 * which keep recursion bounded. Faults in the text go to Error; a runtime error while folding
 * keeps the node, so that it shows up when the program runs.
 */
#include <cfloat>
#include <cmath>
#include <limits>

#include "compile/fast_double.h"
#include "parse/parser.h"
#include "runtime/text_bridge.h"

namespace zuv::basic {
namespace {

// Open ParseExpr calls, parentheses, Not and signs each count one level; the 121st is refused.
constexpr int kMaxNesting = 120;
// Counts the operators of kBinary over one outermost expression, nested parts included; the 1001st
// is refused.
constexpr int kMaxOperators = 1000;

// Boolean, Currency, Date and String are not listed, so MakeBinary keeps operands of these types
// away from the double nodes and from NumericCompare.
bool IsPlainNumeric(Type t) {
  return t == Type::Byte || t == Type::Integer || t == Type::Long || t == Type::LongLong ||
         t == Type::Single || t == Type::Double;
}
// 1E400 or 1E39! is no number its type holds; it must not become an infinity.
bool RealLiteralFits(double value, char suffix) {
  switch (suffix) {
    case '!':
      // Compared as a double, before ParseLiteral narrows the value: 3E38 passes, while anything
      // above about 3.4E38 would not survive the cast.
      return std::fabs(value) <= std::numeric_limits<float>::max();
    case '@':
      // Currency is kept as a 64-bit count of ten-thousandths, so the scaled value must stay below
      // 2^63. 9E14 scales to 9E18 and passes; 1E15 scales to 1E19 and fails.
      return std::fabs(value * 10000) < 9223372036854775808.0;
    default:
      return std::isfinite(value);
  }
}
// The integer types that fit in 32 bits. LongLong is left out because LongBinary is chosen by this
// test.
bool IsSmallInt(Type t) {
  return t == Type::Byte || t == Type::Integer || t == Type::Long;
}

// Orders the types for arithmetic: the higher rank decides the result. Boolean counts as Integer
// and String as Double; -1 means the type says nothing before run time, as for a Variant. The
// ranks index kByRank in ArithType, so both must change together.
int ArithRank(Type t) {
  switch (t) {
    case Type::Byte:
      return 0;
    case Type::Boolean:
    case Type::Integer:
      return 1;
    case Type::Long:
      return 2;
    case Type::LongLong:
      return 3;
    case Type::Single:
      return 4;
    case Type::Double:
    case Type::String:
      return 5;
    case Type::Currency:
      return 6;
    case Type::Date:
      return 7;
    default:
      return -1;
  }
}

// The declared types of a Single result, by the runtime's rule.
bool SingleWith(const VarType& a, const VarType& b) {
  const int ra = ArithRank(a.type), rb = ArithRank(b.type);
  return !a.array && !b.array && ra >= 0 && rb >= 0 && StaysSingle(ra, rb);
}

// The result type known at compile time, with VarType{} when it must stay open. Byte with Long has
// ranks 0 and 2, so the answer is kByRank[2], Long, unless IsDoubleProduct claims the pair.
VarType ArithType(const VarType& a, const VarType& b, BinOp op) {
  if (a.array || b.array) return VarType{};
  int ra = ArithRank(a.type), rb = ArithRank(b.type);
  if (ra < 0 || rb < 0) return VarType{};
  static const Type kByRank[] = {Type::Byte,   Type::Integer, Type::Long,     Type::LongLong,
                                 Type::Single, Type::Double,  Type::Currency, Type::Date};
  const int rank = ra > rb ? ra : rb;
  // Single outranks the integer types, but keeps its type only beside the partners StaysSingle
  // accepts; with others the result is Double.
  if (rank == 4 && !SingleWith(a, b)) return VarType{Type::Double};
  if (IsDoubleProduct(op, ra, rb)) return VarType{Type::Double};
  return VarType{kByRank[rank]};
}

// A text against a number: two Variants put the number first; a declared String against a
// Variant compares text; a declared number needs the text to read as a number.
MixedCompare MixedRule(const VarType& a, const VarType& b) {
  if (a.array || b.array) return MixedCompare::Lenient;
  const bool va = a.type == Type::Variant, vb = b.type == Type::Variant;
  if (va && vb) return MixedCompare::Variants;
  if ((a.type == Type::String && vb) || (va && b.type == Type::String)) return MixedCompare::AsText;
  // Booleans and Dates read texts their own way ("True", "1/2/2024"): they stay lenient.
  const auto number = [](Type t) { return IsNumericType(t) && t != Type::Date; };
  // Variant pairs and String with Variant are answered above, so one declared number on either
  // side decides here: Long against String gives AsNumber.
  if (number(a.type) || number(b.type)) return MixedCompare::AsNumber;
  return MixedCompare::Lenient;
}

}  // namespace

// Stands outside the unnamed namespaces because the member BinaryAt returns it, and the class
// could not declare a type that is local to this source.
struct BinarySpelling {
  TokenKind kind;       // Op for a symbol, else the keyword
  std::string_view op;  // the symbol's spelling
  BinOp bin;
  // Higher binds tighter. ParseBinaryLevel compares this number with its own level.
  int level;
};

namespace {

// Level 5 has no row because Not sits there, between And and the comparisons. The power operator
// is missing too: ParsePower handles it. Row order does not matter, since no kind and spelling
// occur twice.
const BinarySpelling kBinary[] = {
    {TokenKind::Imp, "", BinOp::Imp, 0},  {TokenKind::Eqv, "", BinOp::Eqv, 1},
    {TokenKind::Xor, "", BinOp::Xor, 2},  {TokenKind::Or, "", BinOp::Or, 3},
    {TokenKind::And, "", BinOp::And, 4},  {TokenKind::Op, "=", BinOp::Eq, 6},
    {TokenKind::Op, "<>", BinOp::Ne, 6},  {TokenKind::Op, "<", BinOp::Lt, 6},
    {TokenKind::Op, ">", BinOp::Gt, 6},   {TokenKind::Op, "<=", BinOp::Le, 6},
    {TokenKind::Op, ">=", BinOp::Ge, 6},  {TokenKind::Like, "", BinOp::Like, 6},
    {TokenKind::Is, "", BinOp::Is, 6},    {TokenKind::Op, "&", BinOp::Concat, 7},
    {TokenKind::Op, "+", BinOp::Add, 8},  {TokenKind::Op, "-", BinOp::Sub, 8},
    {TokenKind::Mod, "", BinOp::Mod, 9},  {TokenKind::Op, "\\", BinOp::IntDiv, 10},
    {TokenKind::Op, "*", BinOp::Mul, 11}, {TokenKind::Op, "/", BinOp::Div, 11},
};

// Only for the six comparison operators: whatever is not listed comes out as Ge.
CmpOp ToCmp(BinOp op) {
  switch (op) {
    case BinOp::Eq:
      return CmpOp::Eq;
    case BinOp::Ne:
      return CmpOp::Ne;
    case BinOp::Lt:
      return CmpOp::Lt;
    case BinOp::Le:
      return CmpOp::Le;
    case BinOp::Gt:
      return CmpOp::Gt;
    default:
      return CmpOp::Ge;
  }
}

}  // namespace

ExprP Parser::ParseExpr() {
  // Only an outermost call starts a new count; a call made while another is open adds to the same
  // total.
  if (depth_ == 0) operators_ = 0;
  if (++depth_ > kMaxNesting) {
    // Error leaves by an exception, so the decrement below would not run. Without this reset the
    // next expression would start at a depth already over the limit.
    depth_ = 0;
    Error(Peek(), "Expression too complex");
  }
  ExprP e = ParseBinaryLevel(0);
  --depth_;
  return e;
}

// Enters at the loosest level like ParseExpr, but neither opens a nesting level nor resets the
// operator count.
ExprP Parser::ParseImp() {
  return ParseBinaryLevel(0);
}

// The binary operator at the current token, looked up once per position.
const BinarySpelling* Parser::BinaryAt() {
  // After an operand, up to eleven levels ask about the same token in turn; the search runs for
  // the first and the rest get its answer. A null result is remembered as well.
  if (binary_pos_ == pos_) return static_cast<const BinarySpelling*>(binary_found_);
  const Token& t = Peek();
  const BinarySpelling* found = nullptr;
  // A keyword written with a type suffix is not taken as an operator.
  if (t.kind == TokenKind::Op || (IsKeyword(t.kind) && t.suffix == 0)) {
    for (const BinarySpelling& b : kBinary) {
      // Keyword rows have an empty spelling, so the text is compared for symbols only.
      if (t.kind == b.kind && (t.kind != TokenKind::Op || t.text == b.op)) {
        found = &b;
        break;
      }
    }
  }
  binary_pos_ = pos_;
  binary_found_ = found;
  return found;
}

// Parses operators of this level, with operands from the tighter levels. In 1 + 2 * 3, level 8
// reads 1, sees the plus and asks level 9 for the right side, which brings back 2 * 3 as one node.
ExprP Parser::ParseBinaryLevel(int level) {
  if (level == 5) {
    if (AcceptWord(TokenKind::Not)) {
      if (++depth_ > kMaxNesting) Error(Peek(), "Expression too complex");
      // Staying at level 5 allows Not Not x and takes in a whole comparison: Not a = b negates the
      // comparison, while Not a And b negates a alone.
      ExprP operand = ParseBinaryLevel(5);
      --depth_;
      return Fold(std::make_unique<NotNode>(std::move(operand)));
    }
    return ParseBinaryLevel(6);
  }
  if (level >= 12) return ParseUnary();
  ExprP left = ParseBinaryLevel(level + 1);
  for (;;) {
    const BinarySpelling* found = BinaryAt();
    if (!found || found->level != level) return left;
    // Evaluation recurses along a chain such as 1 + 1 + ... + 1: keep it short of the stack.
    if (++operators_ > kMaxOperators) {
      depth_ = 0;
      Error(Peek(), "Expression too complex");
    }
    Token at = Next();
    // The right side starts one level tighter, so equal operators group to the left: 8 - 3 - 2 is
    // (8 - 3) - 2, which is 3, not 7.
    ExprP right = ParseBinaryLevel(level + 1);
    left = MakeBinary(found->bin, std::move(left), std::move(right), at);
  }
}

// A sign binds looser than a power, because the operand comes through ParsePower: -2 ^ 2 is -(2 ^
// 2), which is -4. The recursion takes several signs in a row.
ExprP Parser::ParseUnary() {
  if (PeekOp("-") || PeekOp("+")) {
    bool minus = Next().text == "-";
    if (++depth_ > kMaxNesting) Error(Peek(), "Expression too complex");
    ExprP operand = ParseUnary();
    --depth_;
    if (!minus) return operand;
    bool widen = operand->type.type == Type::Variant;
    // A declared String is converted first so that the negation works on a number. A Variant's
    // content is unknown until run time, so it is passed on as it is with widen set.
    if (operand->type.type == Type::String)
      operand = std::make_unique<ConvertNode>(std::move(operand), VarType{Type::Double});
    return SpecializeUnary(Fold(std::make_unique<NegateNode>(std::move(operand), widen)));
  }
  return ParsePower();
}

// The loop groups powers to the left: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, which is 64.
ExprP Parser::ParsePower() {
  ExprP left = ParsePrimary();
  while (PeekOp("^")) {
    Token at = Next();
    ExprP right;
    // ParsePrimary refuses a sign, so 2 ^ -1 needs this branch. ParseUnary also takes the powers
    // behind the sign: 2 ^ -3 ^ 2 is 2 ^ (-(3 ^ 2)).
    if (PeekOp("-") || PeekOp("+"))
      right = ParseUnary();
    else
      right = ParsePrimary();
    left = MakeBinary(BinOp::Pow, std::move(left), std::move(right), at);
  }
  return left;
}

// The integer and real values share storage in the token, so each case may read only the one its
// kind selects.
ExprP Parser::ParseLiteral() {
  const Token& t = Next();
  switch (t.kind) {
    case TokenKind::Integer: {
      Type want = TypeOfSuffix(t.suffix);
      int64_t n = t.integer;
      Value v;
      // Without a suffix the size picks the type: 32767 is Integer, 32768 is Long and 2147483648
      // is Double.
      if (want == Type::Variant)
        want = (n >= -32768 && n <= 32767)          ? Type::Integer
               : (n >= INT32_MIN && n <= INT32_MAX) ? Type::Long
                                                    : Type::Double;
      // With a suffix the number must fit that type: 40000% is too large for Integer. The
      // RuntimeError from Coerce becomes a compile error at the literal.
      try {
        v = want == Type::Double ? Value(static_cast<double>(n))
                                 : Coerce(Value::LongLong(n), VarType{want});
      } catch (const RuntimeError&) {
        Error(t, "Overflow");
      }
      return std::make_unique<ConstNode>(v);
    }
    case TokenKind::Real: {
      // Must come before the conversions below, since a cast to float or a llround out of range
      // has no dependable result.
      if (!RealLiteralFits(t.real, t.suffix)) Error(t, "Overflow");
      if (t.suffix == '!')
        return std::make_unique<ConstNode>(Value::Single(static_cast<float>(t.real)));
      if (t.suffix == '@')
        return std::make_unique<ConstNode>(
            Value::Currency(static_cast<int64_t>(std::llround(t.real * 10000))));
      if (t.suffix == '%' || t.suffix == '&') Error(t, "Expected: end of statement");
      return std::make_unique<ConstNode>(Value(t.real));
    }
    case TokenKind::String:
      // The token only views its text, so the constant takes a copy of its own.
      return std::make_unique<ConstNode>(Value(std::string(t.text)));
    case TokenKind::Date: {
      double serial = 0;
      if (!TextToDate(t.text, serial)) Error(t, "Invalid date literal");
      return std::make_unique<ConstNode>(Value::Date(serial));
    }
    default:
      Error(t, "Expected: expression");
  }
}

ExprP Parser::ParsePrimary() {
  const Token& t = Peek();
  if (t.kind == TokenKind::Integer || t.kind == TokenKind::Real || t.kind == TokenKind::String ||
      t.kind == TokenKind::Date)
    return ParseLiteral();
  if (t.kind == TokenKind::Op && t.text == "(") {
    Next();
    if (++depth_ > kMaxNesting) Error(t, "Expression too complex");
    // Calls the level parser directly, as this branch does its own depth counting.
    ExprP e = ParseBinaryLevel(0);
    --depth_;
    ExpectOp(")");
    return ValueOnly(std::move(e));
  }
  if (t.kind == TokenKind::Op && t.text == ".") return ParseNameChain(false, false);
  if (IsName(t)) {
    // With a type suffix these words are not literals and go on to the reserved word test.
    if (t.suffix == 0) {
      switch (t.kind) {
        case TokenKind::True:
          return Next(), std::make_unique<ConstNode>(Value(true));
        case TokenKind::False:
          return Next(), std::make_unique<ConstNode>(Value(false));
        case TokenKind::Nothing:
          return Next(), std::make_unique<ConstNode>(Value::Nothing());
        case TokenKind::Null:
          return Next(), std::make_unique<ConstNode>(Value::Null());
        case TokenKind::Empty:
          return Next(), std::make_unique<ConstNode>(Value());
        case TokenKind::New:
          // Unlike the literals above, New is still the current token when ParseNewClass starts.
          return std::make_unique<NewObjectNode>(ParseNewClass());
        case TokenKind::Me:
          Error(t, "Invalid use of Me keyword");
        default:
          break;
      }
    }
    if (IsReserved(t)) Error(t, "Expected: expression");
    return ParseNameChain(false, false);
  }
  // A Bad token carries its error message as its text.
  if (t.kind == TokenKind::Bad) Error(t, t.text);
  Error(t, "Expected: expression");
}

ExprP Parser::MakeBinary(BinOp op, ExprP a, ExprP b, const Token&) {
  // Both operands are empty once moved into a node, so later questions about their types go to
  // these copies.
  const VarType ta = a->type, tb = b->type;
  bool widen = ta.type == Type::Variant || tb.type == Type::Variant;
  bool plain = !ta.array && !tb.array && IsPlainNumeric(ta.type) && IsPlainNumeric(tb.type);
  bool any_double = ta.type == Type::Double || tb.type == Type::Double;
  ExprP e;
  switch (op) {
    case BinOp::Add:
    case BinOp::Sub:
    case BinOp::Mul:
      // Two plain numbers with at least one Double, such as Long + Double, skip the generic path.
      // The operator is a template argument, hence one test for each.
      if (plain && any_double) {
        if (op == BinOp::Add)
          e = std::make_unique<DoubleBinary<DOp::Add>>(std::move(a), std::move(b));
        if (op == BinOp::Sub)
          e = std::make_unique<DoubleBinary<DOp::Sub>>(std::move(a), std::move(b));
        if (op == BinOp::Mul)
          e = std::make_unique<DoubleBinary<DOp::Mul>>(std::move(a), std::move(b));
      } else if (IsSmallInt(ta.type) && IsSmallInt(tb.type) && !ta.array && !tb.array &&
                 (ta.type == Type::Long || tb.type == Type::Long)) {
        // Reached only with a Long on one side. Integer + Integer goes to GenericBinary instead,
        // where ArithType supplies the type.
        e = std::make_unique<LongBinary>(op, std::move(a), std::move(b));
      } else {
        VarType t = ArithType(ta, tb, op);
        // Two declared Strings are joined, not added; ArithType would have ranked them as Double.
        if (op == BinOp::Add && ta.type == Type::String && tb.type == Type::String)
          t = VarType{Type::String};
        e = std::make_unique<GenericBinary>(op, std::move(a), std::move(b), t, widen);
      }
      break;
    case BinOp::Div:
    case BinOp::Pow:
      // Plain operands give a Double, except for a division whose result stays Single: that one
      // goes to GenericBinary with Single as its type.
      if (plain && (op == BinOp::Pow || !SingleWith(ta, tb))) {
        if (op == BinOp::Div)
          e = std::make_unique<DoubleBinary<DOp::Div>>(std::move(a), std::move(b));
        else
          e = std::make_unique<DoubleBinary<DOp::Pow>>(std::move(a), std::move(b));
      } else {
        const VarType quotient =
            op == BinOp::Div && SingleWith(ta, tb) ? VarType{Type::Single} : VarType{Type::Double};
        e = std::make_unique<GenericBinary>(op, std::move(a), std::move(b),
                                            widen ? VarType{} : quotient, widen);
      }
      break;
    case BinOp::IntDiv:
    case BinOp::Mod:
      if (IsSmallInt(ta.type) && IsSmallInt(tb.type) && !ta.array && !tb.array &&
          (ta.type == Type::Long || tb.type == Type::Long)) {
        e = std::make_unique<LongBinary>(op, std::move(a), std::move(b));
      } else {
        e = std::make_unique<GenericBinary>(op, std::move(a), std::move(b),
                                            widen ? VarType{} : VarType{Type::Long}, widen);
      }
      break;
    case BinOp::Eq:
    case BinOp::Ne:
    case BinOp::Lt:
    case BinOp::Le:
    case BinOp::Gt:
    case BinOp::Ge:
      if (plain) {
        // One Single or Double operand is enough to make this false.
        bool ints = IsIntegerType(ta.type) && IsIntegerType(tb.type);
        e = std::make_unique<NumericCompare>(ToCmp(op), std::move(a), std::move(b), ints);
      } else {
        auto compare = std::make_unique<GenericBinary>(
            op, std::move(a), std::move(b), widen ? VarType{} : VarType{Type::Boolean}, widen);
        // Set while the pointer still has its concrete type. Plain pairs need no such rule, as
        // neither side can be text.
        compare->mixed = MixedRule(ta, tb);
        e = std::move(compare);
      }
      break;
    case BinOp::And:
    case BinOp::Or:
    case BinOp::Xor:
    case BinOp::Eqv:
    case BinOp::Imp:
      // Two Booleans stay Boolean. Boolean with Integer goes the other way and is typed by rank,
      // as Integer.
      if (ta.type == Type::Boolean && tb.type == Type::Boolean && !ta.array && !tb.array) {
        e = std::make_unique<BoolBinary>(op, std::move(a), std::move(b));
      } else {
        VarType t = widen ? VarType{} : ArithType(ta, tb, op);
        e = std::make_unique<GenericBinary>(op, std::move(a), std::move(b), t, widen);
      }
      break;
    case BinOp::Concat:
      // The type stays open only when both sides are Variants; one declared side is enough to make
      // it String.
      e = std::make_unique<GenericBinary>(op, std::move(a), std::move(b),
                                          (ta.type == Type::Variant && tb.type == Type::Variant)
                                              ? VarType{}
                                              : VarType{Type::String},
                                          widen);
      break;
    case BinOp::Like:
    case BinOp::Is:
      e = std::make_unique<GenericBinary>(
          op, std::move(a), std::move(b),
          widen && op == BinOp::Like ? VarType{} : VarType{Type::Boolean}, widen);
      break;
  }
  // Folding comes first, so SpecializeDouble sees a constant in place of an operator on constants.
  return SpecializeDouble(Fold(std::move(e)));
}

namespace {
// A variable, element or field: something (x) turns into a value.
bool IsPlace(const Expr& e) {
  switch (e.Kind()) {
    case ExprKind::LocalNode:
    case ExprKind::GlobalNode:
    case ExprKind::RefDoubleNode:
    case ExprKind::RefValueNode:
    case ExprKind::ElementNode:
    case ExprKind::FieldNode:
      return true;
    default:
      return false;
  }
}

// The cast is unchecked: Node must be the class that matches e.Kind(), as FoldsToConstant ensures.
template <typename Node>
bool OperandsConstant(const Expr& e) {
  const auto& n = static_cast<const Node&>(e);
  return n.a->IsConstant() && n.b->IsConstant();
}

template <typename Node>
bool OperandConstant(const Expr& e) {
  return static_cast<const Node&>(e).a->IsConstant();
}

// An operator node whose operands are all constants.
bool FoldsToConstant(const Expr& e) {
  // Looking one level down is enough, because operands were folded when they were built: in 1 + 2
  // + 3 the left operand is already the constant 3.
  switch (e.Kind()) {
    case ExprKind::GenericBinary:
      return OperandsConstant<GenericBinary>(e);
    case ExprKind::NumericCompare:
      return OperandsConstant<NumericCompare>(e);
    case ExprKind::LongBinary:
      return OperandsConstant<LongBinary>(e);
    case ExprKind::BoolBinary:
      return OperandsConstant<BoolBinary>(e);
    case ExprKind::DoubleAdd:
      return OperandsConstant<DoubleBinary<DOp::Add>>(e);
    case ExprKind::DoubleSub:
      return OperandsConstant<DoubleBinary<DOp::Sub>>(e);
    case ExprKind::DoubleMul:
      return OperandsConstant<DoubleBinary<DOp::Mul>>(e);
    case ExprKind::DoubleDiv:
      return OperandsConstant<DoubleBinary<DOp::Div>>(e);
    case ExprKind::DoublePow:
      return OperandsConstant<DoubleBinary<DOp::Pow>>(e);
    case ExprKind::NegateNode:
      return OperandConstant<NegateNode>(e);
    case ExprKind::NotNode:
      return OperandConstant<NotNode>(e);
    case ExprKind::ConvertNode:
      return OperandConstant<ConvertNode>(e);
    case ExprKind::MathNode:
      return OperandConstant<MathNode>(e);
    default:
      return false;
  }
}
}  // namespace

// Wraps places only: (x) becomes a ParenNode, while (x + 1) comes back unchanged. A null pointer
// passes through.
ExprP Parser::ValueOnly(ExprP e) {
  return e && IsPlace(*e) ? std::make_unique<ParenNode>(std::move(e)) : std::move(e);
}

// Evaluates operators on constants once, at compile time; errors stay for run time.
ExprP Parser::Fold(ExprP e) {
  if (!FoldsToConstant(*e)) return e;
  Machine m;
  m.module = &mod_;
  // Constant texts must compare by the module's own setting, or "a" = "A" could fold to another
  // answer than it gives at run time.
  m.text_compare = mod_.text_compare;
  Frame f;
  f.m = &m;
  try {
    Value v = e->Eval(f);
    auto c = std::make_unique<ConstNode>(v);
    return c;
  } catch (const RuntimeError&) {
    // For 1 / 0 the operator stays in the tree, so a statement that never runs raises no error.
    return e;
  }
}

}  // namespace zuv::basic
