#include "zuvbasic/value.h"

namespace zuv::basic {

void Value::Release() {
  str_.clear();
  obj_.reset();
  arr_.reset();
}

}  // namespace zuv::basic
