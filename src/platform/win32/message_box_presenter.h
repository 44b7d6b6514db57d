#pragma once

#include <string>

#include "zuveza/presenter.h"

namespace zuv {

// Environment variable naming a file that receives the boxes instead of the screen.
inline constexpr wchar_t kMessageLogVariable[] = L"ZUVEZA_MESSAGE_LOG";

// A modal MessageBoxW with an OK button and no icon. When ZUVEZA_MESSAGE_LOG names a file,
// each message is appended to it instead (UTF-8, "title: text" and CR LF; the text keeps its
// own carriage return), so unattended hosts and tests never wait on a box.
class MessageBoxPresenter final : public MessagePresenter {
 public:
  void Show(const std::string& text, const std::string& title) override;
};

}  // namespace zuv
