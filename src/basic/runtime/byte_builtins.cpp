#include "runtime/builtin_args.h"
#include "runtime/builtins_impl.h"
#include "runtime/lib/byte_text.h"
#include "runtime/lib/strings.h"

namespace zuv::basic::builtin {
namespace {

// The bytes of a Byte array, or of anything else as a String.
std::string Bytes(const Value& v) {
  return IsByteArray(v) ? BytesOf(*v.Array()) : rt::Utf16Bytes(S(v));
}

}  // namespace

Value LenB(Frame&, Args a) {
  if (a[0].IsNull()) return Value::Null();
  return Value(static_cast<int32_t>(Bytes(a[0]).size()));
}

Value AscB(Frame&, Args a) {
  const std::string bytes = Bytes(a[0]);
  if (bytes.empty()) Fail(ErrorNumber::InvalidProcedureCall);
  return Value::Integer(static_cast<unsigned char>(bytes[0]));
}

Value ChrB(Frame&, Args a) {
  const int64_t code = N(a[0]);
  if (code < 0 || code > 255) Fail(ErrorNumber::InvalidProcedureCall);
  return Value(rt::TextOfUtf16Bytes(std::string(1, static_cast<char>(code))));
}

Value MidB(Frame&, Args a) {
  if (NullIn(a)) return Value::Null();
  const int64_t length = a.size() > 2 && Present(a[2]) ? N(a[2]) : -1;
  if (a.size() > 2 && Present(a[2]) && length < 0) Fail(ErrorNumber::InvalidProcedureCall);
  return Value(rt::TextOfUtf16Bytes(rt::MidBytes(Bytes(a[0]), N(a[1]), length)));
}

// vbFromUnicode gives the ANSI bytes as a Byte array, since a String here holds characters;
// vbUnicode reads bytes (of a Byte array or a String) as ANSI characters.
Value StrConv(Frame&, Args a) {
  if (a[0].IsNull()) return Value::Null();
  const int64_t conversion = N(a[1]);
  if (conversion == 128) return ByteArrayOf(rt::AnsiBytes(S(a[0])));
  if (conversion == 64) return Value(rt::TextOfAnsiBytes(Bytes(a[0])));
  return Value(rt::StrConv(S(a[0]), conversion));
}

}  // namespace zuv::basic::builtin
