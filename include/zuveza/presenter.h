#pragma once

#include <string>

namespace zuv {

// Shows a modal message with an OK button and waits until the user closes it.
class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  virtual void Show(const std::string& text, const std::string& title) = 0;
};

// The presenter in use; the default writes to stderr on POSIX. Hosts and tests set their own.
MessagePresenter& CurrentPresenter();
// Installs `presenter` (nullptr restores the default) and returns the one it replaces.
MessagePresenter* SetPresenter(MessagePresenter* presenter);

// Writes "title: text" to stderr, turning the box's carriage return into a line break.
class StderrPresenter final : public MessagePresenter {
 public:
  void Show(const std::string& text, const std::string& title) override;
};

inline constexpr char kErrorBoxTitle[] = "ZuvezaVovozev Error";
// The caption of the component's plain message boxes.
inline constexpr char kComponentCaption[] = "ZuvezaVovozev";

}  // namespace zuv
