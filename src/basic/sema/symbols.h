#pragma once

#include <string>

#include "lex/name_key.h"
#include "runtime/classes.h"
#include "sema/types.h"
#include "vm/machine.h"

namespace zuv::basic {

enum class SymKind : uint8_t { Local, RefParam, Global, Const, Object };

struct Symbol {
  SymKind kind = SymKind::Local;
  VarType type;
  int32_t index = -1;  // slot, ref slot, global slot or object index
  Value value;         // constants
  bool is_private = false;
  bool is_static_local = false;
  ClassFactory auto_new = nullptr;  // declared As New
  CodePart part = CodePart::Visible;
};

// A procedure name with up to three property procedures behind it.
struct ProcGroup {
  Proc* plain = nullptr;  // Sub, Function or Property Get
  Proc* let = nullptr;
  Proc* set = nullptr;
};

using SymbolTable = NameMap<Symbol>;

}  // namespace zuv::basic
