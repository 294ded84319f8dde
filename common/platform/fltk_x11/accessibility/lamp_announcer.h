#pragma once

#include <atk/atk.h>

#include <string>

#include "rules/colors.h"
#include "rules/lamp_speech.h"

// Tells listeners the lamp's colour in words, as its description and in the descriptions of the
// controls it describes, paced so that a lamp changing
// every millisecond is heard a few times a second and always ends on its latest colour. The
// held-back announcement waits on a one-shot timeout of FLTK's loop.
class LampAnnouncer {
 public:
  LampAnnouncer(AtkObject* lamp, TColor color);
  ~LampAnnouncer();
  LampAnnouncer(const LampAnnouncer&) = delete;
  LampAnnouncer& operator=(const LampAnnouncer&) = delete;

  void Changed(TColor color);
  // The colour before anyone could hear it: no announcement is owed.
  void Set(TColor color);

 private:
  void Say();
  static void OnWake(void* self);

  AtkObject* lamp_;
  TColor latest_;
  std::string said_;
  AnnouncementPacing pacing_;
  bool waking_ = false;
};
