#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zuv::basic {

class Dispatch;
class ValueArray;

// The dynamic kinds of a Basic value. Integer kinds keep their value in an int64, Currency as
// an int64 scaled by 10000, Date as a Double serial, Decimal as a 96-bit magnitude, a sign
// and a scale of 0..28 (magnitude / 10^scale).
enum class ValueKind : uint8_t {
  Empty,
  Null,
  Byte,
  Integer,
  Long,
  LongLong,
  Single,
  Double,
  Currency,
  Date,
  Decimal,
  String,
  Boolean,
  Object,  // a null object is Nothing
  Array,
  Error,  // CVErr values and missing optional arguments
};

// The engine's Variant: what extension objects receive and return.
class Value {
 public:
  Value() = default;
  Value(double d) : kind_(ValueKind::Double) { num_.d = d; }
  Value(int32_t n) : kind_(ValueKind::Long) { num_.i = n; }
  Value(bool b) : kind_(ValueKind::Boolean) { num_.i = b ? -1 : 0; }
  Value(std::string s) : kind_(ValueKind::String), str_(std::move(s)) {}
  Value(const char* s) : kind_(ValueKind::String), str_(s) {}
  Value(std::shared_ptr<Dispatch> object) : kind_(ValueKind::Object), obj_(std::move(object)) {}
  Value(std::shared_ptr<ValueArray> array) : kind_(ValueKind::Array), arr_(std::move(array)) {}

  static Value Null() { return Value(ValueKind::Null, 0); }
  static Value Nothing() { return Value(std::shared_ptr<Dispatch>()); }
  static Value Integer(int16_t n) { return Value(ValueKind::Integer, n); }
  static Value Byte(uint8_t n) { return Value(ValueKind::Byte, n); }
  static Value LongLong(int64_t n) { return Value(ValueKind::LongLong, n); }
  static Value Currency(int64_t scaled) { return Value(ValueKind::Currency, scaled); }
  static Value Single(float f) { return Real(ValueKind::Single, f); }
  static Value Date(double serial) { return Real(ValueKind::Date, serial); }
  static Value Decimal(uint64_t low, uint32_t high, uint8_t scale, bool negative) {
    Value v(ValueKind::Decimal, static_cast<int64_t>(low));
    v.dec_high_ = high;
    v.dec_scale_ = scale;
    v.dec_negative_ = negative;
    return v;
  }
  static Value ErrorValue(int32_t number) { return Value(ValueKind::Error, number); }
  // A missing Optional Variant argument (IsMissing answers True).
  static Value Missing() { return Value(ValueKind::Error, 448); }

  ValueKind Kind() const { return kind_; }
  bool IsEmpty() const { return kind_ == ValueKind::Empty; }
  bool IsNull() const { return kind_ == ValueKind::Null; }
  bool IsString() const { return kind_ == ValueKind::String; }
  bool IsObject() const { return kind_ == ValueKind::Object; }
  bool IsArray() const { return kind_ == ValueKind::Array; }
  bool IsNothing() const { return kind_ == ValueKind::Object && !obj_; }
  bool IsMissing() const { return kind_ == ValueKind::Error && num_.i == 448; }
  bool IsNumeric() const { return kind_ >= ValueKind::Byte && kind_ <= ValueKind::Decimal; }
  bool IsReal() const {
    return kind_ == ValueKind::Single || kind_ == ValueKind::Double || kind_ == ValueKind::Date;
  }
  bool IsIntegral() const {
    return (kind_ >= ValueKind::Byte && kind_ <= ValueKind::LongLong) ||
           kind_ == ValueKind::Boolean;
  }

  // Raw payloads; numeric conversion with Basic's rules lives in the engine.
  int64_t RawInt() const { return num_.i; }
  double RawReal() const { return num_.d; }
  double* RealSlot() { return &num_.d; }
  uint64_t DecimalLow() const { return static_cast<uint64_t>(num_.i); }
  uint32_t DecimalHigh() const { return dec_high_; }
  uint8_t DecimalScale() const { return dec_scale_; }
  bool DecimalNegative() const { return dec_negative_; }
  const std::string& Str() const { return str_; }
  std::string& MutableStr() { return str_; }
  const std::shared_ptr<Dispatch>& Object() const { return obj_; }
  const std::shared_ptr<ValueArray>& Array() const { return arr_; }

  // Numeric value of a numeric or Boolean value (Currency unscaled); 0 for anything else.
  double NumberOrZero() const {
    if (IsReal()) return num_.d;
    if (kind_ == ValueKind::Currency) return static_cast<double>(num_.i) / 10000.0;
    if (IsIntegral()) return static_cast<double>(num_.i);
    if (kind_ == ValueKind::Decimal) return DecimalNumber();
    return 0;
  }
  bool BoolOrFalse() const { return NumberOrZero() != 0; }

  void SetReal(ValueKind kind, double d) {
    Clear();
    kind_ = kind;
    num_.d = d;
  }
  void SetInt(ValueKind kind, int64_t n) {
    Clear();
    kind_ = kind;
    num_.i = n;
  }
  void Clear() {
    // Inline for the numbers that loops keep setting; what a string or handle holds is let go
    // out of line.
    if (kind_ >= ValueKind::String) [[unlikely]]
      Release();
    kind_ = ValueKind::Empty;
    num_.i = 0;
  }

 private:
  Value(ValueKind kind, int64_t n) : kind_(kind) { num_.i = n; }
  static Value Real(ValueKind kind, double d) {
    Value v;
    v.kind_ = kind;
    v.num_.d = d;
    return v;
  }

  double DecimalNumber() const;
  void Release();

  ValueKind kind_ = ValueKind::Empty;
  // The rest of a Decimal, in what would be padding before the payload.
  uint8_t dec_scale_ = 0;
  bool dec_negative_ = false;
  uint32_t dec_high_ = 0;
  union {
    int64_t i;
    double d;
  } num_{0};
  std::string str_;
  std::shared_ptr<Dispatch> obj_;
  std::shared_ptr<ValueArray> arr_;
};

// A Basic array: per-dimension bounds and elements in column-major order (the first index
// varies fastest). Double arrays keep unboxed doubles, possibly in storage the host lends.
class ValueArray {
 public:
  struct Bound {
    int32_t lower = 0;
    int32_t upper = -1;
    int64_t Count() const { return static_cast<int64_t>(upper) - lower + 1; }
  };

  ValueArray(ValueKind element, std::vector<Bound> bounds) : element_(element) {
    Reshape(std::move(bounds));
  }
  // A one-dimensional Double array over `count` doubles that the caller owns.
  static std::shared_ptr<ValueArray> Borrowed(double* data, int32_t lower, size_t count) {
    auto a = std::make_shared<ValueArray>(ValueKind::Double, std::vector<Bound>{});
    a->Lend(data, lower, count);
    return a;
  }

  ValueKind ElementKind() const { return element_; }
  const std::vector<Bound>& Bounds() const { return bounds_; }
  // The element kind and the rank when it is 1 or 2 (else 0) in one key, and those two
  // dimensions, kept beside the elements so that element access reads no other memory.
  static constexpr uint16_t ShapeKey(ValueKind element, size_t rank) {
    return static_cast<uint16_t>((static_cast<size_t>(element) << 8) | rank);
  }
  uint16_t Shape() const { return shape_; }
  const Bound& Dimension(size_t k) const { return first_two_[k]; }
  size_t Count() const { return count_; }
  bool IsDoubleArray() const { return element_ == ValueKind::Double; }
  bool IsBorrowed() const { return borrowed_; }
  // Fixed-size arrays and borrowed storage cannot be re-dimensioned.
  bool IsFixed() const { return fixed_ || borrowed_ || locked_ > 0; }
  void SetFixed(bool fixed) { fixed_ = fixed; }
  void Lock() { ++locked_; }
  void Unlock() { --locked_; }

  // Never the same for two layouts of any arrays, this one's or another's: it changes whenever
  // the elements move or the bounds change (new, lent or adopted storage), so that what a loop
  // found of the array holds for as long as it stays.
  uint64_t Layout() const { return layout_; }

  double* Doubles() { return doubles_; }
  Value* Values() { return values_.data(); }
  const Value* Values() const { return values_.data(); }

  // Points the array at new borrowed storage (reused between host calls).
  void Lend(double* data, int32_t lower, size_t count) {
    borrowed_ = true;
    bounds_.assign(1, Bound{lower, static_cast<int32_t>(lower + static_cast<int64_t>(count) - 1)});
    count_ = count;
    doubles_ = data;
    KeepShape();
  }
  // Takes a private copy of borrowed storage, so the array outlives the lender.
  void Adopt() {
    if (!borrowed_) return;
    own_doubles_.assign(doubles_, doubles_ + count_);
    doubles_ = own_doubles_.data();
    borrowed_ = false;
    layout_ = NextLayout();
  }
  void Reshape(std::vector<Bound> bounds) {
    bounds_ = std::move(bounds);
    count_ = bounds_.empty() ? 0 : 1;
    for (const Bound& b : bounds_) count_ *= static_cast<size_t>(b.Count() < 0 ? 0 : b.Count());
    if (element_ == ValueKind::Double) {
      own_doubles_.assign(count_, 0.0);
      doubles_ = own_doubles_.data();
    } else {
      values_.assign(count_, Value());
    }
    KeepShape();
  }
  // The caller may move the elements through these.
  std::vector<double>& OwnDoubles() {
    layout_ = NextLayout();
    return own_doubles_;
  }
  std::vector<Value>& OwnValues() {
    layout_ = NextLayout();
    return values_;
  }
  void SyncDoubles() {
    doubles_ = own_doubles_.data();
    layout_ = NextLayout();
  }

 private:
  static uint64_t NextLayout();
  void KeepShape() {
    const size_t rank = bounds_.size() <= 2 ? bounds_.size() : 0;
    shape_ = ShapeKey(element_, rank);
    for (size_t k = 0; k < 2; ++k) first_two_[k] = k < rank ? bounds_[k] : Bound{};
    layout_ = NextLayout();
  }

  ValueKind element_;
  uint16_t shape_ = 0;
  Bound first_two_[2];
  std::vector<Bound> bounds_;
  size_t count_ = 0;
  std::vector<Value> values_;
  std::vector<double> own_doubles_;
  double* doubles_ = nullptr;
  bool borrowed_ = false;
  bool fixed_ = false;
  int locked_ = 0;
  uint64_t layout_ = 0;
};

}  // namespace zuv::basic
