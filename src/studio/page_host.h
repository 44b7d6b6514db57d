#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zuvbasic/host.h"

namespace zuv::studio {

class EventHub;

// Where a macro run in an editor page writes: Debug.Print lines go to the page's output pane,
// MsgBox to the message boxes of the studio.
class PageHost final : public basic::Host {
 public:
  PageHost(EventHub& hub, std::string window) : hub_(hub), window_(std::move(window)) {}

  void DebugPrint(std::string_view line) override;
  int MessageBox(std::string_view prompt, int buttons, std::string_view title) override;

 private:
  EventHub& hub_;
  std::string window_;
};

}  // namespace zuv::studio
