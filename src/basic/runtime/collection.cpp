#include "runtime/collection.h"

#include "runtime/convert.h"
#include "runtime/lib/errors.h"
#include "runtime/text_bridge.h"

namespace zuv::basic {
namespace {

enum class Member { Add, Item, Count, Remove, None };

Member MemberOf(std::string_view name) {
  static constexpr std::pair<std::string_view, Member> kMembers[] = {{"Add", Member::Add},
                                                                     {"Item", Member::Item},
                                                                     {"Count", Member::Count},
                                                                     {"Remove", Member::Remove}};
  for (const auto& [text, member] : kMembers)
    if (EqualsNoCase(name, text)) return member;
  return Member::None;
}

void RequireArgs(std::span<Value> args, size_t min, size_t max) {
  if (args.size() < min || args.size() > max) Fail(ErrorNumber::WrongArgumentCount);
  for (size_t i = 0; i < min; ++i)
    if (args[i].IsMissing()) Fail(ErrorNumber::ArgumentNotOptional);
}

Value ArgOrMissing(std::span<Value> args, size_t i) {
  return i < args.size() ? args[i] : Value::Missing();
}

// A key is a String; an index anything that converts to a whole number.
bool IsKey(const Value& index) {
  if (index.IsMissing()) Fail(ErrorNumber::ArgumentNotOptional);
  if (index.IsObject() || index.IsArray() || index.Kind() == ValueKind::Error)
    Fail(ErrorNumber::TypeMismatch);
  return index.IsString();
}

}  // namespace

bool Collection::HasMember(std::string_view name) const {
  return MemberOf(name) != Member::None;
}

Value Collection::Invoke(std::string_view name, std::span<Value> args) {
  switch (MemberOf(name)) {
    case Member::Add:
      RequireArgs(args, 1, 4);
      Add(args[0], ArgOrMissing(args, 1), ArgOrMissing(args, 2), ArgOrMissing(args, 3));
      return Value();
    case Member::Item:
      RequireArgs(args, 1, 1);
      return Item(args[0]);
    case Member::Count:
      RequireArgs(args, 0, 0);
      return Value(static_cast<int32_t>(items_.size()));
    case Member::Remove:
      RequireArgs(args, 1, 1);
      Remove(args[0]);
      return Value();
    case Member::None:
      break;
  }
  Fail(ErrorNumber::MemberNotSupported);
}

void Collection::PutProperty(std::string_view, std::span<Value>, const Value&) {
  Fail(ErrorNumber::MemberNotSupported);  // elements and Count are read-only
}

int Collection::ArgumentPosition(std::string_view member, std::string_view argument) const {
  static constexpr std::string_view kAddArgs[] = {"Item", "Key", "Before", "After"};
  const Member m = MemberOf(member);
  if (m == Member::Add) {
    for (size_t i = 0; i < std::size(kAddArgs); ++i)
      if (EqualsNoCase(argument, kAddArgs[i])) return static_cast<int>(i);
  }
  if ((m == Member::Item || m == Member::Remove) && EqualsNoCase(argument, "Index")) return 0;
  return -1;
}

std::shared_ptr<ValueArray> Collection::Elements() {
  const auto upper = static_cast<int32_t>(items_.size()) - 1;
  auto a =
      std::make_shared<ValueArray>(ValueKind::Empty, std::vector<ValueArray::Bound>{{0, upper}});
  for (size_t i = 0; i < items_.size(); ++i) a->Values()[i] = items_[i]->item;
  return a;
}

void Collection::Add(const Value& item, const Value& key, const Value& before, const Value& after) {
  const bool has_before = !before.IsMissing(), has_after = !after.IsMissing();
  if (has_before && has_after) Fail(ErrorNumber::InvalidProcedureCall);
  auto entry = std::make_unique<Entry>();
  if (!key.IsMissing()) {
    if (!key.IsString()) Fail(ErrorNumber::TypeMismatch);
    entry->key = FoldedText(key.Str());
    entry->keyed = true;
    if (keys_.count(entry->key)) Fail(ErrorNumber::DuplicateKey);
  }
  size_t at = items_.size();
  if (has_before) at = Find(before);
  if (has_after) at = Find(after) + 1;
  entry->item = item.IsArray() ? CopyArray(item) : item;  // arrays are stored by value
  Entry* raw = entry.get();
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  if (raw->keyed) keys_.emplace(raw->key, raw);
}

const Value& Collection::Item(const Value& index) const {
  if (IsKey(index)) return Keyed(index.Str()).item;
  return items_[Find(index)]->item;
}

void Collection::Remove(const Value& index) {
  const size_t at = Find(index);
  if (items_[at]->keyed) keys_.erase(items_[at]->key);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
}

size_t Collection::Find(const Value& index) const {
  if (IsKey(index)) {
    const Entry* entry = &Keyed(index.Str());
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].get() == entry) return i;
    Fail(ErrorNumber::InternalError);
  }
  const int64_t i = ToIntegerType(index, Type::LongLong);
  if (i < 1 || static_cast<uint64_t>(i) > items_.size()) Fail(ErrorNumber::SubscriptOutOfRange);
  return static_cast<size_t>(i - 1);
}

const Collection::Entry& Collection::Keyed(const std::string& key) const {
  auto it = keys_.find(FoldedText(key));
  if (it == keys_.end()) Fail(ErrorNumber::InvalidProcedureCall);
  return *it->second;
}

std::shared_ptr<Dispatch> NewCollection() {
  return std::make_shared<Collection>();
}

}  // namespace zuv::basic
