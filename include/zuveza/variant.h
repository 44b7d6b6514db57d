#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "zuveza/ref.h"

namespace zuv {

class Variant;

// Kinds of an Automation VARIANT that the component uses.
// The first nine follow the order of Variant's alternatives; Variant is an array element kind.
enum class VarKind { Empty, Null, Integer, Long, Double, String, Boolean, Object, Array, Variant };

struct ArrayBound {
  int32_t lower = 0;
  int32_t upper = -1;  // upper < lower: no elements in this dimension
  int32_t Count() const { return upper >= lower ? upper - lower + 1 : 0; }
};

// A SAFEARRAY-like array: per-dimension bounds and the element kind (Variant or Double ...).
// Elements are stored with the first dimension varying fastest, as Automation lays them out.
class VariantArray {
 public:
  VariantArray() = default;
  VariantArray(VarKind element_kind, std::vector<ArrayBound> bounds);

  VarKind ElementKind() const { return element_kind_; }
  int Dimensions() const { return static_cast<int>(bounds_.size()); }
  const std::vector<ArrayBound>& Bounds() const { return bounds_; }
  ArrayBound Bound(int dimension) const { return bounds_.at(static_cast<size_t>(dimension - 1)); }
  size_t Size() const;
  bool operator==(const VariantArray& other) const;

  // Raises runtime error 9 for an index outside the bounds.
  Variant& At(std::initializer_list<int32_t> index);
  const Variant& At(std::initializer_list<int32_t> index) const;
  Variant& Flat(size_t i);
  const Variant& Flat(size_t i) const;

 private:
  size_t Offset(std::initializer_list<int32_t> index) const;

  VarKind element_kind_ = VarKind::Variant;
  std::vector<ArrayBound> bounds_;
  std::vector<Variant> items_;
};

class Variant {
 public:
  struct NullValue {
    bool operator==(const NullValue&) const = default;
  };

  Variant() = default;
  Variant(int16_t v) : value_(v) {}
  Variant(int32_t v) : value_(v) {}
  Variant(double v) : value_(v) {}
  Variant(std::string v) : value_(std::move(v)) {}
  Variant(const char* v) : value_(std::string(v)) {}
  Variant(bool v) : value_(v) {}
  Variant(Ref<RefCounted> v) : value_(std::move(v)) {}
  Variant(VariantArray v) : value_(std::move(v)) {}
  static Variant Null() {
    Variant v;
    v.value_ = NullValue{};
    return v;
  }

  VarKind Kind() const { return static_cast<VarKind>(value_.index()); }
  bool IsEmpty() const { return Kind() == VarKind::Empty; }
  bool IsArray() const { return Kind() == VarKind::Array; }
  // A 16- or 32-bit integer.
  bool IsWholeNumber() const { return Kind() == VarKind::Integer || Kind() == VarKind::Long; }

  int16_t AsInteger() const { return std::get<int16_t>(value_); }
  int32_t AsLong() const;  // Integer or Long
  double AsDouble() const { return std::get<double>(value_); }
  const std::string& AsString() const { return std::get<std::string>(value_); }
  bool AsBoolean() const { return std::get<bool>(value_); }
  const Ref<RefCounted>& AsObject() const { return std::get<Ref<RefCounted>>(value_); }
  const VariantArray& AsArray() const { return std::get<VariantArray>(value_); }
  VariantArray& AsArray() { return std::get<VariantArray>(value_); }

  bool operator==(const Variant& other) const = default;

 private:
  std::variant<std::monostate, NullValue, int16_t, int32_t, double, std::string, bool,
               Ref<RefCounted>, VariantArray>
      value_;
};

// The members of VariantArray that need Variant complete.
inline size_t VariantArray::Size() const {
  return items_.size();
}
inline Variant& VariantArray::Flat(size_t i) {
  return items_.at(i);
}
inline const Variant& VariantArray::Flat(size_t i) const {
  return items_.at(i);
}

}  // namespace zuv
