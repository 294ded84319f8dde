/*
 * Releases owned components, finds the root by climbing the owner chain, and turns handlers'
 * exceptions into error reports.
 */
#include "components/component.h"

#include <stdexcept>

TComponent::~TComponent() {
  while (!owned_.empty()) owned_.pop_back();
}

ApplicationRoot& TComponent::Application() const {
  // The cast is needed because AsRoot is not const.
  auto* c = const_cast<TComponent*>(this);
  while (c->owner_ != nullptr) c = c->owner_;
  ApplicationRoot* root = c->AsRoot();
  if (root == nullptr) throw std::logic_error("component is not owned by an application");
  return *root;
}

void TComponent::Dispatch(const TNotifyEvent& handler, TObject* Sender) const {
  if (!handler) return;
  try {
    handler(Sender);
  } catch (const std::exception& e) {
    Application().HandleException(e);
  } catch (...) {
    // A thrown value outside std::exception has no what(), so fixed text replaces it.
    Application().HandleException(std::runtime_error("Unknown exception"));
  }
}
