/*
 * Shows notices, yes/no questions and errors as modal boxes over the owner window; while
 * recording, each is stored instead and a question gets the preset answer, so nothing blocks.
 */
#include "ui/message_boxes.h"

#include <QMessageBox>

namespace {
const QString kTitle = QStringLiteral("Taluvo");
}

// Compares character codes: "disk full" gains a stop, while "done!" stays as it is, since '!'
// sorts below '.'.
QString errorDisplayText(const QString& message) {
  if (!message.isEmpty() && message.back() > QChar(u'.')) {
    return message + u'.';
  }
  return message;
}

void MessageBoxes::showNotice(const QString& text) {
  if (recording_) {
    recorded_.push_back({Kind::Notice, text});
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, kTitle, text, QMessageBox::Ok, owner_);
  box.exec();
}

bool MessageBoxes::askYesNo(const QString& text) {
  if (recording_) {
    recorded_.push_back({Kind::Question, text});
    return answer_;
  }
  QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::Yes | QMessageBox::No, owner_);
  // Enter alone declines; only Yes returns true.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void MessageBoxes::showError(const QString& message) {
  const QString text = errorDisplayText(message);
  if (recording_) {
    recorded_.push_back({Kind::Error, text});
    return;
  }
  QMessageBox box(QMessageBox::Critical, kTitle, text, QMessageBox::Ok, owner_);
  box.exec();
}
