#include "zuveza/variant.h"

#include "zuveza/error.h"

namespace zuv {

VariantArray::VariantArray(VarKind element_kind, std::vector<ArrayBound> bounds)
    : element_kind_(element_kind), bounds_(std::move(bounds)) {
  size_t count = bounds_.empty() ? 0 : 1;
  for (const ArrayBound& b : bounds_) count *= static_cast<size_t>(b.Count());
  if (element_kind_ == VarKind::Double)
    items_.assign(count, Variant(0.0));
  else
    items_.resize(count);
}

size_t VariantArray::Offset(std::initializer_list<int32_t> index) const {
  if (index.size() != bounds_.size()) RaiseRuntime(errSubscriptOutOfRange);
  size_t offset = 0;
  size_t stride = 1;
  auto bound = bounds_.begin();
  for (int32_t i : index) {
    if (i < bound->lower || i > bound->upper) RaiseRuntime(errSubscriptOutOfRange);
    offset += static_cast<size_t>(i - bound->lower) * stride;
    stride *= static_cast<size_t>(bound->Count());
    ++bound;
  }
  return offset;
}

Variant& VariantArray::At(std::initializer_list<int32_t> index) {
  return items_[Offset(index)];
}

const Variant& VariantArray::At(std::initializer_list<int32_t> index) const {
  return items_[Offset(index)];
}

bool VariantArray::operator==(const VariantArray& other) const {
  if (element_kind_ != other.element_kind_ || bounds_.size() != other.bounds_.size()) return false;
  for (size_t d = 0; d < bounds_.size(); ++d) {
    if (bounds_[d].lower != other.bounds_[d].lower || bounds_[d].upper != other.bounds_[d].upper)
      return false;
  }
  return items_ == other.items_;
}

int32_t Variant::AsLong() const {
  if (Kind() == VarKind::Integer) return AsInteger();
  return std::get<int32_t>(value_);
}

}  // namespace zuv
