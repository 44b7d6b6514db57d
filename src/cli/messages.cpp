#include "cli/messages.h"

#include <iostream>
#include <utility>

#include "cli/host.h"
#include "engine/basic_binding.h"
#include "zuveza/presenter.h"

namespace zuv::cli {

namespace {

int error_boxes = 0;
std::function<void()> before_first_box;

class CountingPresenter final : public MessagePresenter {
 public:
  void Show(const std::string& text, const std::string& title) override {
    if (title == kErrorBoxTitle) ++error_boxes;
    std::cout.flush();  // keep stdout and stderr in the order things happened
    if (before_first_box) std::exchange(before_first_box, nullptr)();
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

BeforeFirstBox::BeforeFirstBox(std::function<void()> note) {
  before_first_box = std::move(note);
}

BeforeFirstBox::~BeforeFirstBox() {
  before_first_box = nullptr;
}

HostMessages::~HostMessages() {
  SetDebugPrintSink(nullptr);
  SetPresenter(nullptr);
}

}  // namespace zuv::cli
