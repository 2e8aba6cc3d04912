#pragma once
// A chart of the results page: two axes with fixed minima and maxima that follow the points,
// titled in the Mincho face, zoomed by dragging a rectangle and restored by dragging back.

#include <qcustomplot.h>

#include <optional>

#include <QImage>
#include <QPoint>
#include <QString>

class QRubberBand;

class Chart : public QCustomPlot {
  Q_OBJECT

 public:
  explicit Chart(QWidget* parent = nullptr);

  /// Bold titles of the bottom (key) and left (value) axes.
  void setAxisTitles(const QString& bottom, const QString& left);
  /// The lower ends of the axes; the upper ends follow the points.
  void setFixedMinima(double bottomMin, double leftMin);
  /// Fits the axes to the points unless the user has zoomed, then redraws.
  void refresh();
  /// Back to the fixed minima and the maxima that fit all points.
  void undoZoom();
  bool isZoomed() const { return zoomed_; }
  /// The chart at its current size on a white background.
  QImage snapshot() const;

 signals:
  /// The user zoomed into the time and values the axes now show.
  void zoomedIn();
  /// The zoom was taken back; the axes are about to fit all points again.
  void zoomUndone();

 protected:
  /// Sets the axes to the fixed minima and the maxima that fit all points.
  virtual void fitToPoints();
  /// Takes the widget's size and places the axes in it now rather than at the next replot.
  void layOutAtCurrentSize();
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void zoomTo(const QRect& pixels);
  /// Lays the plot out for the axes' new ranges before it is drawn.
  void settleMargins();
  void applyEnabledLook();

  double bottomMin_ = 0;
  double leftMin_ = 0;
  bool zoomed_ = false;
  std::optional<QPoint> dragStart_;
  QRubberBand* band_;
};
