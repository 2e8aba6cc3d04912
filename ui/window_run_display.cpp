/*
 * Passes a run's output to the form's widgets as it arrives, holding only a form reference and a
 * repaint timer. Points go straight into the series, while SetProgressPosition limits how often
 * charts are redrawn and events handled. The form must outlive this object.
 */
#include "ui/window_run_display.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>

#include "ui/chart.h"
#include "ui/chart_series.h"
#include "ui/unit1.h"

namespace {
// How often a long run lets the window repaint its charts and progress bar.
constexpr qint64 kRepaintMilliseconds = 100;
const QColor kServiceBlue(0, 0, 255);
}  // namespace

// A NaN fails the first test and gives 0. The limit is compared as a double before the cast, which
// would be undefined for times beyond int: 12.9 gives 12, 1e12 gives the maximum.
int ProgressValue(double time, int maximum) {
  if (!(time > 0)) {
    return 0;
  }
  const double whole = std::trunc(time);
  return whole >= maximum ? maximum : static_cast<int>(whole);
}

WindowRunDisplay::WindowRunDisplay(TForm1& form) : form_(form) {
  sinceRepaint_.start();
}

void WindowRunDisplay::Series2Add(double x, double y, int /*labelValue*/) {
  form_.Series2->AddXY(x, y);
}

void WindowRunDisplay::Series3Add(double x, double y) {
  form_.Series3->AddXY(x, y);
}

void WindowRunDisplay::Series1Add(double x, int queueLength) {
  form_.Series1->AddXY(x, queueLength);
}

void WindowRunDisplay::Series102AddBar(double start, double end, int row) {
  form_.Series102->AddGanttBar(start, end, row, kServiceBlue);
}

void WindowRunDisplay::SetProgressPosition(double now) {
  form_.ProgressBar1->setValue(ProgressValue(now, form_.ProgressBar1->maximum()));
  if (sinceRepaint_.elapsed() >= kRepaintMilliseconds) {
    sinceRepaint_.restart();
    form_.Chart1->Refresh();
    form_.Chart3->Refresh();
    // Paint only: the window takes no input while a run is going on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

// Draws the points added since the last timed repaint before the page appears.
void WindowRunDisplay::ShowResultsPage() {
  form_.Chart1->Refresh();
  form_.Chart3->Refresh();
  form_.PageControl1->setCurrentWidget(form_.TabSheet2);
}

void WindowRunDisplay::ShowResultsTable(const ResultsTable& table) {
  form_.ShowResultsTable(table);
}

void WindowRunDisplay::ShowNotice(const std::string& text) {
  form_.Messages().ShowNotice(QString::fromStdString(text));
}
