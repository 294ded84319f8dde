#include "platform/wayland/wayland_boxes.h"

#include "platform/wayland/wayland_toolkit.h"

void WaylandBoxes::ShowError(const std::string& caption, const std::string& text) {
  Open(caption, text, [] {});
}

// The box may outlive the wait, should the loop be told to quit meanwhile: it shares the flag.
void WaylandBoxes::ShowErrorAndWait(const std::string& caption, const std::string& text) {
  const auto closed = std::make_shared<bool>(false);
  Open(caption, text, [closed] { *closed = true; });
  toolkit_.Loop().RunUntil([closed] { return *closed; });
}

// A box goes once the handler that closed it (its OK's, or a key's) has returned.
void WaylandBoxes::Open(const std::string& caption, const std::string& text,
                        std::function<void()> closed) {
  open_.push_back(nullptr);
  const auto box = std::prev(open_.end());
  *box = std::make_unique<MessageBox>(toolkit_.Connection(), toolkit_.Windows(), toolkit_.Title(),
                                      caption, text, [this, box, closed = std::move(closed)] {
                                        toolkit_.Loop().Later([this, box] { open_.erase(box); });
                                        closed();
                                      });
}
