#include "runtime/builtin_args.h"
#include "runtime/builtins_impl.h"
#include "runtime/lib/datetime.h"
#include "runtime/lib/format.h"
#include "runtime/lib/number_text.h"
#include "runtime/lib/strings.h"

namespace zuv::basic::builtin {
namespace {
// A String array from 0, as Split and Filter answer.
Value StringArray(std::vector<std::string> items) {
  auto arr = std::make_shared<ValueArray>(
      ValueKind::String,
      std::vector<ValueArray::Bound>{{0, static_cast<int32_t>(items.size()) - 1}});
  for (size_t i = 0; i < items.size(); ++i) arr->Values()[i] = Value(std::move(items[i]));
  return Value(std::move(arr));
}
}  // namespace

Value Len(Frame&, Args a) {
  if (a[0].IsNull()) return Value::Null();
  return Value(static_cast<int32_t>(rt::Len(S(a[0]))));
}
Value Left(Frame&, Args a) {
  if (NullIn(a)) return Value::Null();
  return Value(rt::Left(S(a[0]), N(a[1])));
}
Value Right(Frame&, Args a) {
  if (NullIn(a)) return Value::Null();
  return Value(rt::Right(S(a[0]), N(a[1])));
}
Value Mid(Frame&, Args a) {
  if (NullIn(a)) return Value::Null();
  return Value(rt::Mid(S(a[0]), N(a[1]), a.size() > 2 && Present(a[2]) ? N(a[2]) : -1));
}
Value InStr(Frame& f, Args a) {
  // InStr([start,] s1, s2[, compare])
  bool has_start = a.size() >= 3 || (a.size() == 3);
  if (a.size() == 2) has_start = false;
  size_t i = has_start ? 1 : 0;
  int64_t start = has_start && Present(a[0]) ? N(a[0]) : 1;
  if (a[i].IsNull() || a[i + 1].IsNull()) return Value::Null();
  return Value(
      static_cast<int32_t>(rt::InStr(start, S(a[i]), S(a[i + 1]), TextCompare(f, a, i + 2))));
}
Value InStrRev(Frame& f, Args a) {
  int64_t start = a.size() > 2 && Present(a[2]) ? N(a[2]) : -1;
  return Value(static_cast<int32_t>(rt::InStrRev(S(a[0]), S(a[1]), start, TextCompare(f, a, 3))));
}
Value Replace(Frame& f, Args a) {
  int64_t start = a.size() > 3 && Present(a[3]) ? N(a[3]) : 1;
  int64_t count = a.size() > 4 && Present(a[4]) ? N(a[4]) : -1;
  return Value(rt::Replace(S(a[0]), S(a[1]), S(a[2]), start, count, TextCompare(f, a, 5)));
}
#define ZUV_TEXT1(Name, fn)              \
  Value Name(Frame&, Args a) {           \
    if (NullIn(a)) return Value::Null(); \
    return Value(fn(S(a[0])));           \
  }
ZUV_TEXT1(LCase, rt::LCase)
ZUV_TEXT1(UCase, rt::UCase)
ZUV_TEXT1(LTrim, rt::LTrim)
ZUV_TEXT1(RTrim, rt::RTrim)
ZUV_TEXT1(Trim, rt::Trim)
ZUV_TEXT1(StrReverse, rt::StrReverse)
#undef ZUV_TEXT1
// Texts longer than this are refused as Basic refuses them: out of string space.
inline int64_t Length(int64_t n) {
  if (n > (int64_t{1} << 26)) Fail(ErrorNumber::OutOfStringSpace);
  return n;
}

Value Space(Frame&, Args a) {
  return Value(rt::Space(Length(N(a[0]))));
}
Value StringFn(Frame&, Args a) {
  if (a[1].IsString()) return Value(rt::StringOf(Length(N(a[0])), a[1].Str()));
  return Value(rt::StringOfCode(Length(N(a[0])), N(a[1])));
}
Value StrComp(Frame& f, Args a) {
  if (a[0].IsNull() || a[1].IsNull()) return Value::Null();
  return Value::Integer(static_cast<int16_t>(rt::StrComp(S(a[0]), S(a[1]), TextCompare(f, a, 2))));
}
Value Split(Frame& f, Args a) {
  std::string delimiter = a.size() > 1 && Present(a[1]) ? S(a[1]) : " ";
  int64_t limit = a.size() > 2 && Present(a[2]) ? N(a[2]) : -1;
  return StringArray(rt::Split(S(a[0]), delimiter, limit, TextCompare(f, a, 3)));
}
Value Join(Frame&, Args a) {
  if (!a[0].IsArray()) Fail(ErrorNumber::TypeMismatch);
  ValueArray& arr = *a[0].Array();
  if (arr.Bounds().size() != 1) Fail(ErrorNumber::InvalidProcedureCall);
  std::vector<std::string> parts;
  for (size_t i = 0; i < arr.Count(); ++i)
    parts.push_back(arr.IsDoubleArray() ? DoubleText(arr.Doubles()[i]) : S(arr.Values()[i]));
  return Value(rt::Join(parts, a.size() > 1 && Present(a[1]) ? S(a[1]) : " "));
}
// The elements of a one-dimensional array that hold `match` (or, with Include False, do not).
Value Filter(Frame& f, Args a) {
  if (a[0].IsNull() || a[1].IsNull()) Fail(ErrorNumber::InvalidUseOfNull);
  if (!a[0].IsArray()) Fail(ErrorNumber::TypeMismatch);
  ValueArray& source = *a[0].Array();
  if (source.Bounds().size() != 1) Fail(ErrorNumber::TypeMismatch);
  const std::string match = S(a[1]);
  const bool include = a.size() <= 2 || !Present(a[2]) || ToBool(a[2]);
  const bool text = TextCompare(f, a, 3);
  std::vector<std::string> kept;
  for (size_t i = 0; i < source.Count(); ++i) {
    std::string item =
        source.IsDoubleArray() ? DoubleText(source.Doubles()[i]) : S(source.Values()[i]);
    if ((rt::InStr(1, item, match, text) > 0) == include) kept.push_back(std::move(item));
  }
  return StringArray(std::move(kept));
}
Value Asc(Frame&, Args a) {
  return Value::Integer(static_cast<int16_t>(rt::Asc(S(a[0]))));
}
Value AscW(Frame&, Args a) {
  return Value::Integer(static_cast<int16_t>(rt::AscW(S(a[0]))));
}
Value Chr(Frame&, Args a) {
  return Value(rt::Chr(N(a[0])));
}
Value ChrW(Frame&, Args a) {
  return Value(rt::ChrW(N(a[0])));
}

}  // namespace zuv::basic::builtin
