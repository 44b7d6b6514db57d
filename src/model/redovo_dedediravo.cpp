/*
 * Hands out the root's shared CalcPrograms list, building it on first request and remembering it
 * by pointer without keeping it alive; the list has that pointer cleared through DestroyChild when
 * it is destroyed.
 */
#include "zuveza/redovo_dedediravo.h"

#include "frame/trap.h"
#include "zuveza/calc_programs.h"

namespace zuv {

RedovoDedediravo::RedovoDedediravo() = default;

RedovoDedediravo::~RedovoDedediravo() {
  IgnoreFailures([&] { objExplorer.reset(); });
}

Ref<zuv::CalcPrograms> RedovoDedediravo::CalcPrograms() {
  return Trapped("RedovoDedediravo:CalcPrograms Property Get", Convention::PassThrough, [&] {
    if (ptrCalcPrograms) return Ref<zuv::CalcPrograms>(ptrCalcPrograms);
    auto programs = MakeRef<zuv::CalcPrograms>();
    programs->Initialize(Ref<RedovoDedediravo>(this));
    // Set only after Initialize has succeeded, so a half-built list is never handed out.
    ptrCalcPrograms = programs.get();
    return programs;
  });
}

void RedovoDedediravo::DestroyChild() {
  Trapped("RedovoDedediravo:DestroyChild Method", Convention::PassThrough,
          [&] { ptrCalcPrograms = nullptr; });
}

}  // namespace zuv
