#pragma once
// How the window runs its handlers: an exception that leaves one goes to the error display,
// and a refusal shown while the focus left a field cancels the button press that moved it.
// One guard serves every page of the window.

#include <QAbstractButton>
#include <QObject>
#include <exception>
#include <functional>

#include "ui/entry_edit.h"
#include "ui/message_boxes.h"

class HandlerGuard : public QObject {
  Q_OBJECT

 public:
  HandlerGuard(MessageBoxes& messages, QObject* parent);

  MessageBoxes& messages() { return messages_; }

  /// Runs a handler; an exception that leaves it is shown by the error display.
  void run(const std::function<void()>& handler);
  /// A button press; skipped when leaving a field has just shown a refusal.
  void onClick(QAbstractButton* button, std::function<void()> handler);
  /// The user leaving a field.
  void onLeave(EntryEdit* field, std::function<void()> handler);
  /// Any other signal without arguments. Switches run their handlers even after a refusal:
  /// their own state has already changed.
  template <class Sender, class Signal>
  void on(Sender* sender, Signal signal, std::function<void()> handler) {
    connect(sender, signal, this, [this, handler = std::move(handler)] { run(handler); });
  }

  /// Shows a refusal's notice and sends the field back to its text from before the edit.
  void refuse(const QString& message, EntryEdit* field);

 private:
  MessageBoxes& messages_;
  bool refusalJustShown_ = false;
};
