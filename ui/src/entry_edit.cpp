#include "ui/entry_edit.h"

#include <QFocusEvent>

EntryEdit::EntryEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent), textBeforeEdit_(text) {}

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
    emit left();
  }
}
