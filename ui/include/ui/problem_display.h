#pragma once
// How the window shows a problem: a text that does not convert in its error display, anything
// else as a notice; after a broken run or memory that could not be had the program then ends
// with exit status 1.

#include "input/problem.h"
#include "ui/message_boxes.h"

/// Shows the problem; a closing window shows nothing, but still ends the program after a broken
/// run or memory that could not be had.
void showProblem(MessageBoxes& messages, const Problem& problem, bool closing = false);
