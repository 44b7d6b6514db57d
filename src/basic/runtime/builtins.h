#pragma once

#include <string_view>
#include <vector>

#include "compile/expr_nodes.h"

namespace zuv::basic {

struct BuiltinInfo {
  const char* name;  // lower case
  int min_args;
  int max_args;
  const char* params;  // lower case, space-separated, optional ones in []
  BuiltinFn fn;
  Type result;
  double (*math)(double);  // a pure function of one Double, compiled to a MathNode
};

const BuiltinInfo* FindBuiltin(std::string_view lower_name);
struct BuiltinParam {
  std::string_view name;
  bool optional;
};
// VBA's parameters of `b` in order, for binding named arguments; a built-in with a ParamArray
// lists only the ones before it.
std::vector<BuiltinParam> BuiltinParams(const BuiltinInfo& b);
// The vb... constants; false when `lower_name` is none of them.
bool FindConstant(std::string_view lower_name, Value& out);

}  // namespace zuv::basic
