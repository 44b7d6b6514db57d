#include "studio/studio_explorer.h"

#include "studio/studio_context.h"
#include "zuveza/ref.h"
#include "zuveza/variant.h"

namespace zuv::studio {

namespace {

constexpr char kWindow[] = "explorer";

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

StudioExplorer::StudioExplorer(StudioContext& context, ExplorerEvents& events)
    : context_(context), events_(events) {
  context_.explorer = this;
}

StudioExplorer::~StudioExplorer() {
  if (context_.explorer == this) context_.explorer = nullptr;
  context_.hub.Publish(kWindow, {{"type", "closed"}});
}

void StudioExplorer::ShowExplorerWindow() {
  context_.explorer_shown = true;
  context_.hub.Publish(kWindow, {{"type", "shown"}});
}

void StudioExplorer::HideExplorerWindow() {
  context_.hub.Publish(kWindow, {{"type", "hidden"}});
}

void StudioExplorer::RefreshExplorerWindow() {
  context_.hub.Publish(kWindow, {{"type", "refresh"}});
}

// Every raise keeps the window alive to its end: a handler may release it from inside.

nlohmann::json StudioExplorer::List() {
  Ref<StudioExplorer> keep(this);
  Variant programs;
  events_.objExplorer_EnumeratePrograms(programs);
  nlohmann::json rows = nlohmann::json::array();
  if (!programs.IsArray()) return rows;
  const VariantArray& table = programs.AsArray();
  for (int32_t r = table.Bound(1).lower; r <= table.Bound(1).upper; ++r) {
    const Variant& checked = table.At({r, 3});
    rows.push_back({{"name", table.At({r, 1}).AsString()},
                    {"description", FirstLine(table.At({r, 2}).AsString())},
                    {"checked", checked.Kind() == VarKind::Boolean && checked.AsBoolean()}});
  }
  return rows;
}

void StudioExplorer::Open(std::string name) {
  Ref<StudioExplorer> keep(this);
  events_.objExplorer_OpenProgram(name);
}

void StudioExplorer::New() {
  Ref<StudioExplorer> keep(this);
  events_.objExplorer_CreateNewProgram();
}

void StudioExplorer::Delete(std::string name) {
  Ref<StudioExplorer> keep(this);
  events_.objExplorer_DeleteProgram(name);
}

void StudioExplorer::Close() {
  Ref<StudioExplorer> keep(this);
  events_.objExplorer_Closing();
}

}  // namespace zuv::studio
