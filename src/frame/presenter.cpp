#include "zuveza/presenter.h"

#include <cstdio>

namespace zuv {

namespace {
MessagePresenter* installed = nullptr;

MessagePresenter& DefaultPresenter() {
  static StderrPresenter presenter;
  return presenter;
}
}  // namespace

MessagePresenter& CurrentPresenter() {
  return installed ? *installed : DefaultPresenter();
}

MessagePresenter* SetPresenter(MessagePresenter* presenter) {
  MessagePresenter* old = installed;
  installed = presenter;
  return old;
}

void StderrPresenter::Show(const std::string& text, const std::string& title) {
  std::string line = title + ": ";
  for (char c : text) line += (c == '\r') ? '\n' : c;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace zuv
