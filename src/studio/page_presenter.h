#pragma once

#include <string>

#include "zuveza/presenter.h"

namespace zuv::studio {

class StudioServer;

// Shows the component's message boxes in the pages as a modal dialog with the box's title and
// text, and still on stderr. Installed for its lifetime. The host thread does not wait for the
// page's OK: with no page open it would wait forever.
class PagePresenter final : public MessagePresenter {
 public:
  explicit PagePresenter(StudioServer& server);
  ~PagePresenter() override;
  PagePresenter(const PagePresenter&) = delete;
  PagePresenter& operator=(const PagePresenter&) = delete;

  void Show(const std::string& text, const std::string& title) override;

 private:
  StudioServer& server_;
  MessagePresenter* previous_;
};

}  // namespace zuv::studio
