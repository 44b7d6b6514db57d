#include "studio/page_presenter.h"

#include "studio/studio_server.h"

namespace zuv::studio {

PagePresenter::PagePresenter(StudioServer& server)
    : server_(server), previous_(SetPresenter(this)) {}

PagePresenter::~PagePresenter() {
  SetPresenter(previous_);
}

void PagePresenter::Show(const std::string& text, const std::string& title) {
  server_.ShowMessage(title, text);
  if (previous_) {
    previous_->Show(text, title);
  } else {
    StderrPresenter().Show(text, title);
  }
}

}  // namespace zuv::studio
