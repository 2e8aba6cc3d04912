#include "ui/problem_display.h"

#include <QCoreApplication>

void showProblem(MessageBoxes& messages, const Problem& problem) {
  const QString text = QString::fromStdString(problem.message);
  switch (problem.kind) {
    case Problem::Kind::Unconvertible:
      messages.showError(text);
      return;
    case Problem::Kind::BrokenRun:
    case Problem::Kind::OutOfMemory:
      messages.showNotice(text);
      QCoreApplication::exit(1);
      return;
    default:
      break;
  }
  messages.showNotice(text);
}
