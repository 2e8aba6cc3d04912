#pragma once
// A one-line entry field that reports when the focus leaves it for another control of the
// window, and can go back to the text it held when the user began editing it. Out of focus it
// shows the start of its text (a number is read from its first digits), and the whole text in
// its tooltip when that does not fit.

#include <QLineEdit>

class EntryEdit : public QLineEdit {
  Q_OBJECT

 public:
  EntryEdit(const QString& text, QWidget* parent);

  /// The field goes back to its text from when it last took the focus.
  void undoLastEdit();
  /// What the field is for, shown in its tooltip (above its whole text when that is cut).
  void setExplanation(const QString& text);

 signals:
  /// The focus moved from this field to another control of the window.
  void left();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showStart();
  void tellWholeTextIfCut();

  QString textBeforeEdit_;
  QString explanation_;
};
