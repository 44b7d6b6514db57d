/*
 * Shows, hides and refreshes the explorer window and answers its events with the help of the
 * CalcPrograms list. A set objExplorer counts as visible, and it is the Closing event that clears
 * it, not HideExplorer itself. While the window is open the root holds a counted reference to
 * itself, taken in ShowExplorer and given back in Closing, so it outlives callers that let go of
 * it.
 */
#include "frame/trap.h"
#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/redovo_dedediravo.h"

namespace zuv {

void RedovoDedediravo::ShowExplorer() {
  Trapped("RedovoDedediravo:ShowExplorer Method", Convention::PassThrough, [&] {
    // A second call must stop here, or it would replace the window and take another self-reference
    // that Closing would not give back.
    if (ExplorerVisible()) return;
    objExplorer = CreateExplorerWindow(*this);
    // Keeps the window alive through the call, even if Closing resets objExplorer meanwhile.
    Ref<ExplorerWindow> window = objExplorer;
    window->ShowExplorerWindow();
    // A window closed while it was being shown has nothing left to keep the root for.
    if (!objExplorer) return;
    // Goes together with the flag below: Closing gives back one count only when the flag is set.
    AddRef();
    blnHoldsSelf = true;
  });
}

void RedovoDedediravo::HideExplorer() {
  // A window server may raise Closing inside the hide, which gives back the self-reference.
  Ref<RedovoDedediravo> keep(this);
  Trapped("RedovoDedediravo:HideExplorer Method", Convention::PassThrough, [&] {
    if (!ExplorerVisible()) return;
    Ref<ExplorerWindow> window = objExplorer;
    window->HideExplorerWindow();
  });
}

bool RedovoDedediravo::ExplorerVisible() {
  return Trapped("RedovoDedediravo:ExplorerVisible Property Get", Convention::PassThrough,
                 [&] { return static_cast<bool>(objExplorer); });
}

void RedovoDedediravo::SetExplorerVisible(bool visible) {
  Trapped("RedovoDedediravo:ExplorerVisible Property Let", Convention::PassThrough, [&] {
    if (visible) {
      ShowExplorer();
    } else {
      HideExplorer();
    }
  });
}

void RedovoDedediravo::RefreshDisplay() {
  // If the refresh leads to Closing, the self-reference goes; this one keeps the root alive until
  // the member has ended.
  Ref<RedovoDedediravo> keep(this);
  Trapped("RedovoDedediravo:RefreshDisplay Method", Convention::PassThrough, [&] {
    if (!ExplorerVisible()) return;
    Ref<ExplorerWindow> window = objExplorer;
    window->RefreshExplorerWindow();
  });
}

void RedovoDedediravo::objExplorer_Closing() {
  // Declared first so that it goes last: the self-reference may be the root's last count.
  Ref<RedovoDedediravo> self_reference;
  Trapped("RedovoDedediravo:objExplorer_Closing Event", Convention::PassThrough, [&] {
    objExplorer.reset();
    if (blnHoldsSelf) {
      // Cleared first, so a second Closing cannot give the same count back twice.
      blnHoldsSelf = false;
      // Adopt takes over the count that AddRef added instead of adding one, so the count drops
      // when self_reference is destroyed, after the trap has finished.
      self_reference = Ref<RedovoDedediravo>::Adopt(this);
    }
  });
}

void RedovoDedediravo::objExplorer_CreateNewProgram() {
  Trapped("RedovoDedediravo:objExplorer_CreateNewProgram Event", Convention::PassThrough, [&] {
    // The new program lives on through its open editor alone.
    CalcPrograms()->Add()->ShowEditor();
  });
}

void RedovoDedediravo::objExplorer_DeleteProgram(std::string& ProgramName) {
  Trapped("RedovoDedediravo:objExplorer_DeleteProgram Event", Convention::PassThrough,
          [&] { CalcPrograms()->Remove(Variant(ProgramName)); });
}

void RedovoDedediravo::objExplorer_EnumeratePrograms(Variant& Programs) {
  Trapped("RedovoDedediravo:objExplorer_EnumeratePrograms Event", Convention::PassThrough, [&] {
    // Held for the whole loop, because the root does not keep the list alive and would otherwise
    // build a new one for each call.
    Ref<zuv::CalcPrograms> programs = CalcPrograms();
    const int32_t count = programs->Count();
    // With no programs the caller's variable is left as it came in.
    if (count == 0) return;
    // One row per program, with name, description and syntax flag as columns: 4 programs give 4 by
    // 3, and {2, 3} is the second one's flag.
    Programs = Variant(VariantArray(VarKind::Variant, {{1, count}, {1, 3}}));
    VariantArray& rows = Programs.AsArray();
    for (int32_t i = 1; i <= count; ++i) {
      Ref<CalcProgram> program = programs->Item(Variant(i));
      rows.At({i, 1}) = Variant(program->Name());
      rows.At({i, 2}) = Variant(program->Description());
      rows.At({i, 3}) = Variant(program->SyntaxOK());
    }
  });
}

void RedovoDedediravo::objExplorer_OpenProgram(std::string& ProgramName) {
  Trapped("RedovoDedediravo:objExplorer_OpenProgram Event", Convention::PassThrough,
          [&] { CalcPrograms()->Item(Variant(ProgramName))->ShowEditor(); });
}

}  // namespace zuv
