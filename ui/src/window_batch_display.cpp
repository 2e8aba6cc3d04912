#include "ui/window_batch_display.h"

#include <QCoreApplication>

#include "ui/main_window.h"
#include "ui/problem_display.h"
#include "ui/results_page.h"

namespace {
// How long the window goes without a repaint while a batch is going, counted from the end of
// the last repaint.
constexpr qint64 kRepaintMilliseconds = 100;
}  // namespace

WindowBatchDisplay::WindowBatchDisplay(MainWindow& window) : window_(window) {
  // A batch runs many models; the theory of the last single run would belong to none of them.
  window_.resultsPage().clearModelTheory();
  sinceRepaint_.start();
}

WindowBatchDisplay::~WindowBatchDisplay() {
  showPendingTable();
}

void WindowBatchDisplay::trialMeasured(const ResultsTable& table) {
  pending_ = table;
}

void WindowBatchDisplay::settingSummarized(const SettingSummary& summary) {
  summaries_.push_back(summary);
}

void WindowBatchDisplay::showProblem(const Problem& problem) {
  showPendingTable();
  if (!window_.closing()) {
    ::showProblem(window_.messages(), problem);
  }
}

void WindowBatchDisplay::showNotice(const std::string& text) {
  showPendingTable();
  if (!window_.closing()) {
    window_.messages().showNotice(QString::fromStdString(text));
  }
}

void WindowBatchDisplay::setRange(int maximum) {
  window_.setProgressRange(maximum);
}

void WindowBatchDisplay::advance() {
  window_.setProgress(window_.progress() + 1);
  if (sinceRepaint_.elapsed() >= kRepaintMilliseconds) {
    showPendingTable();
    // The user's input is taken too, so that STOP, Esc and closing the window reach the
    // batch; the window keeps every other control still meanwhile.
    QCoreApplication::processEvents();
    sinceRepaint_.restart();
  }
}

bool WindowBatchDisplay::stopRequested() {
  return window_.stopRequested();
}

void WindowBatchDisplay::showPendingTable() {
  if (pending_) {
    window_.resultsPage().showResultsTable(*pending_);
    pending_.reset();
  }
}
