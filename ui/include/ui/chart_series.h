#pragma once
// The three kinds of series the results page draws: the waiting-line area, the end-time marker
// bars and the per-window Gantt bars. Each is created on a plot, which owns and deletes it.
// A run feeds them once per event, so each keeps only what changes the picture.

#include "ui/area_series.h"
#include "ui/bar_series.h"
#include "ui/gantt_series.h"
