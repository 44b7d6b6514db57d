#include "zuveza/version.h"

namespace zuv {

const char* Version() {
  return ZUV_VERSION;
}

}  // namespace zuv
