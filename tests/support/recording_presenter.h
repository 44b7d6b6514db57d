#pragma once

#include <string>
#include <vector>

#include "zuveza/presenter.h"

namespace zuv::testing {

// Installs itself as the message presenter for its lifetime and records every box.
class RecordingPresenter final : public MessagePresenter {
 public:
  struct Box {
    std::string text;
    std::string title;
  };

  RecordingPresenter();
  ~RecordingPresenter() override;

  void Show(const std::string& text, const std::string& title) override;
  int Count() const { return static_cast<int>(boxes_.size()); }
  const std::vector<Box>& Boxes() const { return boxes_; }
  const Box& Last() const { return boxes_.back(); }
  void Clear() { boxes_.clear(); }

 private:
  std::vector<Box> boxes_;
  MessagePresenter* previous_;
};

}  // namespace zuv::testing
