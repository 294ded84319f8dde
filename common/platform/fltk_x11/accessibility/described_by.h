#pragma once

#include <atk/atk.h>

// A control described by another object, as a web page's aria-describedby makes one: the control's
// description is the describing object's name and description ("Lamp green"), kept current as
// that changes, and the relation is told both ways. A reader speaks a focused control's
// description when asked where the user is, and again whenever it changes, so what the lamp shows
// is heard while Run keeps the focus.
void DescribeBy(AtkObject* described, AtkObject* by);

// The describing object's description has changed: every object it describes tells its own anew.
void RetellDescribed(AtkObject* by);
