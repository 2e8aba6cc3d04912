#include "ui/entry_edit.h"

#include <QFocusEvent>
#include <QStyle>
#include <QStyleOptionFrame>

EntryEdit::EntryEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent), textBeforeEdit_(text) {
  // A text set from outside (a converted value, an undone edit) shows its start too.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!hasFocus()) {
      showStart();
    }
  });
}

void EntryEdit::showStart() {
  setCursorPosition(0);
  tellWholeTextIfCut();
}

void EntryEdit::tellWholeTextIfCut() {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect textArea = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QMargins margins = textMargins();
  // The line edit keeps a few pixels either side of its text.
  const int room = textArea.width() - margins.left() - margins.right() - 4;
  const bool cut = fontMetrics().horizontalAdvance(text()) > room;
  setToolTip(!cut ? explanation_ : explanation_.isEmpty() ? text() : explanation_ + "\n" + text());
}

void EntryEdit::setExplanation(const QString& text) {
  explanation_ = text;
  tellWholeTextIfCut();
}

void EntryEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  tellWholeTextIfCut();
}

void EntryEdit::undoLastEdit() {
  setText(textBeforeEdit_);
}

void EntryEdit::focusInEvent(QFocusEvent* event) {
  // Coming back from another window or a pop-up menu is not a new edit.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    textBeforeEdit_ = text();
  }
  QLineEdit::focusInEvent(event);
}

void EntryEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Only a move to another control of this window is leaving the field.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    showStart();
    emit left();
  }
}
