#include "ui/window_batch_display.h"

#include <QCoreApplication>

#include "ui/main_window.h"
#include "ui/results_page.h"

namespace {
// How often a long batch lets the window repaint its progress bar and grid.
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

void WindowBatchDisplay::showNotice(const std::string& text) {
  showPendingTable();
  window_.messages().showNotice(QString::fromStdString(text));
}

void WindowBatchDisplay::setRange(int maximum) {
  window_.setProgressRange(maximum);
}

void WindowBatchDisplay::advance() {
  window_.setProgress(window_.progress() + 1);
  if (sinceRepaint_.elapsed() >= kRepaintMilliseconds) {
    sinceRepaint_.restart();
    showPendingTable();
    // Paint only: the window takes no input while a batch is going on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

void WindowBatchDisplay::showPendingTable() {
  if (pending_) {
    window_.resultsPage().showResultsTable(*pending_);
    pending_.reset();
  }
}
