#include "cli/messages.h"

#include <iostream>

#include "cli/host.h"
#include "engine/basic_binding.h"
#include "zuveza/presenter.h"

namespace zuv::cli {

namespace {

int error_boxes = 0;

class CountingPresenter final : public MessagePresenter {
 public:
  void Show(const std::string& text, const std::string& title) override {
    if (title == kErrorBoxTitle) ++error_boxes;
    std::cout.flush();  // keep stdout and stderr in the order things happened
    inner_.Show(text, title);
  }

 private:
  StderrPresenter inner_;
};

CountingPresenter presenter;

}  // namespace

int ErrorBoxesShown() {
  return error_boxes;
}

HostMessages::HostMessages() {
  SetPresenter(&presenter);
  SetDebugPrintSink([](std::string_view line) { std::cerr << line << '\n'; });
}

HostMessages::~HostMessages() {
  SetDebugPrintSink(nullptr);
  SetPresenter(nullptr);
}

}  // namespace zuv::cli
