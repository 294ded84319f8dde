#pragma once

#include <atk/atk.h>

#include <map>
#include <memory>
#include <string>

#include "platform/fltk_x11/accessibility/accessibility.h"
#include "platform/fltk_x11/accessibility/atk_bridge.h"
#include "platform/fltk_x11/accessibility/glib_on_fltk.h"
#include "platform/fltk_x11/accessibility/lamp_announcer.h"

// The application as ATK objects, served on the accessibility bus by ATK's bridge: the application
// named by its title, each form a frame, its Run button a push button and its lamp a graphic.
// Focus and activation are read from FLTK after every round of events and told as they change,
// and told again when a screen reader begins to listen.
class AtkTree final : public Accessibility {
 public:
  explicit AtkTree(const std::string& title);
  ~AtkTree() override;
  AtkTree(const AtkTree&) = delete;
  AtkTree& operator=(const AtkTree&) = delete;

  // Connects to the bus. On failure, says why in *why; the tree is then to be dropped.
  bool Start(std::string* why);

  void AddForm(Fl_Window& window) override;
  void AddButton(Fl_Widget& button) override;
  void AddLamp(Fl_Widget& lamp, TColor color) override;
  void LampColor(Fl_Widget& lamp, TColor color) override;
  void Remove(Fl_Widget& widget) override;
  bool Key(const void* xkey) override;

  AtkObject* Application() const { return application_; }
  // The bridge has added a listener: a screen reader has begun to listen.
  void Heard();

 private:
  bool Add(AtkObject* object, Fl_Widget& widget);
  AtkObject* Find(const Fl_Widget* widget) const;
  void Relate(const Fl_Widget& button, const Fl_Widget& lamp);
  void Follow();
  void TellActive(AtkObject* window);
  void TellFocused(AtkObject* control);
  static void AfterEvents(void* self);

  AtkObject* application_;
  std::map<const Fl_Widget*, AtkObject*> objects_;
  std::map<const Fl_Widget*, std::unique_ptr<LampAnnouncer>> lamps_;
  const Fl_Widget* focused_ = nullptr;
  const Fl_Widget* active_ = nullptr;
  bool retell_ = false;  // a listener came: activation and focus are told again
  std::unique_ptr<GlibOnFltk> loop_;
  std::unique_ptr<AtkBridge> bridge_;
};
