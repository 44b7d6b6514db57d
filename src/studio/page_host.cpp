#include "studio/page_host.h"

#include "studio/event_hub.h"
#include "zuveza/presenter.h"

namespace zuv::studio {

void PageHost::DebugPrint(std::string_view line) {
  hub_.Publish(window_, {{"type", "output"}, {"line", std::string(line)}});
}

int PageHost::MessageBox(std::string_view prompt, int buttons, std::string_view title) {
  (void)buttons;
  CurrentPresenter().Show(std::string(prompt),
                          title.empty() ? std::string(kComponentCaption) : std::string(title));
  return 1;  // vbOK
}

}  // namespace zuv::studio
