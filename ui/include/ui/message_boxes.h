#pragma once
// The window's two kinds of message box: notices (the program's own messages: caption
// "Taluvo", the text, OK, no icon) and the error display (an exception that ended a handler:
// stop icon, its message). Tests switch them to recording so that nothing blocks.

#include <QString>
#include <QWidget>
#include <vector>

/// The error display's text: a full stop is appended when the message's last character
/// orders after "." (so messages ending in "!", ")" or "." get none).
QString errorDisplayText(const QString& message);

class MessageBoxes {
 public:
  enum class Kind { Notice, Error, Question };
  struct Shown {
    Kind kind;
    QString text;
    bool operator==(const Shown&) const = default;
  };

  explicit MessageBoxes(QWidget* owner) : owner_(owner) {}

  void showNotice(const QString& text);
  void showError(const QString& message);
  /// A yes-or-no question, "No" the default; true for "Yes".
  bool askYesNo(const QString& text);

  /// Test hook: record every box instead of showing it.
  void recordInsteadOfShowing() { recording_ = true; }
  const std::vector<Shown>& recorded() const { return recorded_; }
  void clearRecorded() { recorded_.clear(); }
  /// Test hook: what a recorded question is answered.
  void answerQuestionsWith(bool yes) { answer_ = yes; }

 private:
  QWidget* owner_;
  bool recording_ = false;
  bool answer_ = true;
  std::vector<Shown> recorded_;
};
