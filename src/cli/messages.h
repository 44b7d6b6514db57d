#pragma once

#include <functional>

namespace zuv::cli {

// Shows the component's message boxes on stderr ("title: text") and counts the error boxes;
// routes the macros' Debug.Print lines to stderr. Installed for its lifetime.
class HostMessages {
 public:
  HostMessages();
  ~HostMessages();
  HostMessages(const HostMessages&) = delete;
  HostMessages& operator=(const HostMessages&) = delete;
};

// While it lives, `note` runs once, right before the component's first box: what the host says
// about a failure comes before the boxes, and costs nothing when nothing fails.
class BeforeFirstBox {
 public:
  explicit BeforeFirstBox(std::function<void()> note);
  ~BeforeFirstBox();
  BeforeFirstBox(const BeforeFirstBox&) = delete;
  BeforeFirstBox& operator=(const BeforeFirstBox&) = delete;
};

}  // namespace zuv::cli
