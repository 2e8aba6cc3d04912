/*
 * Runs handlers so that a standard exception ends in an error box instead of leaving the slot. A
 * refused entry also sets a flag that makes onClick swallow the click which took the focus away.
 */
#include "ui/handler_guard.h"

#include "ui/texts.h"

#include <QTimer>

HandlerGuard::HandlerGuard(MessageBoxes& messages, QObject* parent)
    : QObject(parent), messages_(messages) {}

void HandlerGuard::run(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    messages_.showError(coreText(std::string(error.what())));
  }
}

void HandlerGuard::onClick(QAbstractButton* button, std::function<void()> handler) {
  connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] {
    if (refusalJustShown_) {
      refusalJustShown_ = false;
      return;
    }
    run(handler);
  });
}

void HandlerGuard::onLeave(EntryEdit* field, std::function<void()> handler) {
  on(field, &EntryEdit::left, std::move(handler));
}

void HandlerGuard::refuse(const QString& message, EntryEdit* field) {
  messages_.showNotice(message);
  field->undoLastEdit();
  // The button press that moved the focus out of the field is still on its way.
  refusalJustShown_ = true;
  // Clears the flag once the event loop runs again, so a refusal without a click does not cost a
  // later one.
  QTimer::singleShot(0, this, [this] { refusalJustShown_ = false; });
}
