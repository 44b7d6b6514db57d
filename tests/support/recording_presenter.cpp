#include "support/recording_presenter.h"

namespace zuv::testing {

RecordingPresenter::RecordingPresenter() : previous_(SetPresenter(this)) {}

RecordingPresenter::~RecordingPresenter() {
  SetPresenter(previous_);
}

void RecordingPresenter::Show(const std::string& text, const std::string& title) {
  boxes_.push_back({text, title});
}

}  // namespace zuv::testing
