/*
 * Shows a problem's translated text as an error or a notice, then ends the event loop for fatal
 * kinds.
 */
#include "ui/problem_display.h"

#include <QCoreApplication>

#include "ui/texts.h"

void showProblem(MessageBoxes& messages, const Problem& problem, bool closing) {
  const QString text = coreText(problem.message);
  const bool ends =
      problem.kind == Problem::Kind::BrokenRun || problem.kind == Problem::Kind::OutOfMemory;
  if (!closing) {
    if (problem.kind == Problem::Kind::Unconvertible) {
      messages.showError(text);
    } else {
      messages.showNotice(text);
    }
  }
  // Runs even when closing, which silences only the box.
  if (ends) {
    QCoreApplication::exit(1);
  }
}
