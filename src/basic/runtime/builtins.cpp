#include "runtime/builtins.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/builtins_impl.h"

namespace zuv::basic {
namespace {

#define ZUV_BUILTIN(name, min, max, params, fn, result, math) \
  {name, min, max, params, fn, Type::result, math},
constexpr BuiltinInfo kBuiltins[] = {
#include "runtime/builtins.def"
};
#undef ZUV_BUILTIN

// The names say as much as the arity: the required ones count min args, all of them max
// args; a ParamArray (up to 64 arguments) is not named and may require some of its own.
constexpr bool NamesMatchArity(const BuiltinInfo& b) {
  int names = 0, required = 0;
  for (const char* p = b.params; *p; ++p)
    if (p == b.params || p[-1] == ' ') {
      ++names;
      if (*p != '[') ++required;
    }
  if (b.max_args == 64) return required <= b.min_args;
  return required == b.min_args && names == b.max_args;
}
static_assert(std::all_of(std::begin(kBuiltins), std::end(kBuiltins), NamesMatchArity));

struct ConstantInfo {
  const char* name;
  Value (*make)();
};

Value Text(const char* s) {
  return Value(std::string(s));
}

const ConstantInfo kConstants[] = {
    {"vbcrlf", [] { return Text("\r\n"); }},
    {"vbnewline", [] { return Text("\r\n"); }},
    {"vbcr", [] { return Text("\r"); }},
    {"vblf", [] { return Text("\n"); }},
    {"vbtab", [] { return Text("\t"); }},
    {"vbback", [] { return Text("\b"); }},
    {"vbformfeed", [] { return Text("\f"); }},
    {"vbverticaltab", [] { return Text("\v"); }},
    {"vbnullstring", [] { return Text(""); }},
    {"vbnullchar", [] { return Value(std::string(1, '\0')); }},
    {"vbtrue", [] { return Value(int32_t{-1}); }},
    {"vbfalse", [] { return Value(int32_t{0}); }},
    {"vbusedefault", [] { return Value(int32_t{-2}); }},
    {"vbbinarycompare", [] { return Value(int32_t{0}); }},
    {"vbtextcompare", [] { return Value(int32_t{1}); }},
    {"vbuppercase", [] { return Value(int32_t{1}); }},
    {"vblowercase", [] { return Value(int32_t{2}); }},
    {"vbpropercase", [] { return Value(int32_t{3}); }},
    {"vbwide", [] { return Value(int32_t{4}); }},
    {"vbnarrow", [] { return Value(int32_t{8}); }},
    {"vbkatakana", [] { return Value(int32_t{16}); }},
    {"vbhiragana", [] { return Value(int32_t{32}); }},
    {"vbunicode", [] { return Value(int32_t{64}); }},
    {"vbfromunicode", [] { return Value(int32_t{128}); }},
    {"vbokonly", [] { return Value(int32_t{0}); }},
    {"vbokcancel", [] { return Value(int32_t{1}); }},
    {"vbabortretryignore", [] { return Value(int32_t{2}); }},
    {"vbyesnocancel", [] { return Value(int32_t{3}); }},
    {"vbyesno", [] { return Value(int32_t{4}); }},
    {"vbretrycancel", [] { return Value(int32_t{5}); }},
    {"vbcritical", [] { return Value(int32_t{16}); }},
    {"vbquestion", [] { return Value(int32_t{32}); }},
    {"vbexclamation", [] { return Value(int32_t{48}); }},
    {"vbinformation", [] { return Value(int32_t{64}); }},
    {"vbdefaultbutton1", [] { return Value(int32_t{0}); }},
    {"vbdefaultbutton2", [] { return Value(int32_t{256}); }},
    {"vbdefaultbutton3", [] { return Value(int32_t{512}); }},
    {"vbok", [] { return Value(int32_t{1}); }},
    {"vbcancel", [] { return Value(int32_t{2}); }},
    {"vbabort", [] { return Value(int32_t{3}); }},
    {"vbretry", [] { return Value(int32_t{4}); }},
    {"vbignore", [] { return Value(int32_t{5}); }},
    {"vbyes", [] { return Value(int32_t{6}); }},
    {"vbno", [] { return Value(int32_t{7}); }},
    {"vbempty", [] { return Value(int32_t{0}); }},
    {"vbnull", [] { return Value(int32_t{1}); }},
    {"vbinteger", [] { return Value(int32_t{2}); }},
    {"vblong", [] { return Value(int32_t{3}); }},
    {"vbsingle", [] { return Value(int32_t{4}); }},
    {"vbdouble", [] { return Value(int32_t{5}); }},
    {"vbcurrency", [] { return Value(int32_t{6}); }},
    {"vbdate", [] { return Value(int32_t{7}); }},
    {"vbstring", [] { return Value(int32_t{8}); }},
    {"vbobject", [] { return Value(int32_t{9}); }},
    {"vberror", [] { return Value(int32_t{10}); }},
    {"vbboolean", [] { return Value(int32_t{11}); }},
    {"vbvariant", [] { return Value(int32_t{12}); }},
    {"vbdecimal", [] { return Value(int32_t{14}); }},
    {"vbbyte", [] { return Value(int32_t{17}); }},
    {"vblonglong", [] { return Value(int32_t{20}); }},
    {"vbarray", [] { return Value(int32_t{8192}); }},
    {"vbsunday", [] { return Value(int32_t{1}); }},
    {"vbmonday", [] { return Value(int32_t{2}); }},
    {"vbtuesday", [] { return Value(int32_t{3}); }},
    {"vbwednesday", [] { return Value(int32_t{4}); }},
    {"vbthursday", [] { return Value(int32_t{5}); }},
    {"vbfriday", [] { return Value(int32_t{6}); }},
    {"vbsaturday", [] { return Value(int32_t{7}); }},
    {"vbusesystemdayofweek", [] { return Value(int32_t{0}); }},
    {"vbfirstjan1", [] { return Value(int32_t{1}); }},
    {"vbfirstfourdays", [] { return Value(int32_t{2}); }},
    {"vbfirstfullweek", [] { return Value(int32_t{3}); }},
    {"vbgeneraldate", [] { return Value(int32_t{0}); }},
    {"vblongdate", [] { return Value(int32_t{1}); }},
    {"vbshortdate", [] { return Value(int32_t{2}); }},
    {"vblongtime", [] { return Value(int32_t{3}); }},
    {"vbshorttime", [] { return Value(int32_t{4}); }},
    {"vbobjecterror", [] { return Value(int32_t{-2147221504}); }},
    {"vbblack", [] { return Value(int32_t{0x000000}); }},
    {"vbred", [] { return Value(int32_t{0x0000FF}); }},
    {"vbgreen", [] { return Value(int32_t{0x00FF00}); }},
    {"vbyellow", [] { return Value(int32_t{0x00FFFF}); }},
    {"vbblue", [] { return Value(int32_t{0xFF0000}); }},
    {"vbmagenta", [] { return Value(int32_t{0xFF00FF}); }},
    {"vbcyan", [] { return Value(int32_t{0xFFFF00}); }},
    {"vbwhite", [] { return Value(int32_t{0xFFFFFF}); }},
};

}  // namespace

const BuiltinInfo* FindBuiltin(std::string_view lower_name) {
  for (const BuiltinInfo& b : kBuiltins)
    if (lower_name == b.name) return &b;
  return nullptr;
}

std::vector<BuiltinParam> BuiltinParams(const BuiltinInfo& b) {
  std::vector<BuiltinParam> params;
  std::string_view rest = b.params;
  while (!rest.empty()) {
    const size_t space = rest.find(' ');
    std::string_view word = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    const bool optional = word.front() == '[';
    if (optional) word = word.substr(1, word.size() - 2);
    params.push_back(BuiltinParam{word, optional});
  }
  return params;
}

bool FindConstant(std::string_view lower_name, Value& out) {
  for (const ConstantInfo& c : kConstants)
    if (lower_name == c.name) {
      out = c.make();
      return true;
    }
  return false;
}

}  // namespace zuv::basic
