#include "zuvbasic/runner.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "zuvbasic/engine.h"

namespace zuv::basic {
namespace {

class StreamHost final : public Host {
 public:
  explicit StreamHost(std::ostream& out) : out_(out) {}
  void DebugPrint(std::string_view line) override { out_ << line << '\n'; }
  int MessageBox(std::string_view prompt, int, std::string_view) override {
    out_ << prompt << '\n';
    return 1;
  }

 private:
  std::ostream& out_;
};

}  // namespace

int RunBasicFile(const std::string& path, const std::string& entry, std::ostream& out,
                 std::ostream& err, const RunUnder& run_under) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err << path << ": cannot read the file\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  Engine engine;
  engine.SetHost(std::make_shared<StreamHost>(out));
  engine.SetCode(text.str());
  if (!engine.IsSyntaxOK()) {
    for (const Diagnostic& d : engine.Diagnostics())
      err << path << ':' << d.line << ':' << d.column << ": " << d.message << '\n';
    return 1;
  }
  const std::string name = entry.empty() ? "Main" : entry;
  try {
    const std::function<void()> call = [&] { engine.RunProcedure(name); };
    if (run_under) {
      run_under(engine, call);
    } else {
      call();
    }
  } catch (const RuntimeError& e) {
    out.flush();
    if (e.Line() == 0) {
      // Refused before any line ran: the entry itself is missing or takes arguments.
      err << path << ": " << name << ": " << e.Description() << '\n';
    } else {
      err << path << ':' << e.Line() << ':' << e.Column() << ": " << e.Description() << '\n';
    }
    return 1;
  }
  return 0;
}

}  // namespace zuv::basic
