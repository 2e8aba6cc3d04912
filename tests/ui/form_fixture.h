#pragma once
// A shown, active main window whose message boxes record instead of blocking.

#include <QApplication>
#include <QTest>
#include <memory>

#include "ui/look.h"
#include "ui/unit1.h"

inline std::unique_ptr<TForm1> ShownForm() {
  auto form = std::make_unique<TForm1>();
  form->Messages().RecordInsteadOfShowing();
  form->show();
  QApplication::setActiveWindow(form.get());
  if (!QTest::qWaitForWindowActive(form.get())) {
    qWarning("the window did not become active");
  }
  return form;
}

/// The user puts the focus into a field and types a new text over the old one.
inline void TypeInto(ExitEdit* field, const QString& text) {
  field->setFocus(Qt::MouseFocusReason);
  field->selectAll();
  QTest::keyClicks(field, text);
  if (text.isEmpty()) {
    QTest::keyClick(field, Qt::Key_Delete);
  }
}

/// The user leaves the focused field with the Tab key.
inline void PressTab(QWidget* focused) {
  QTest::keyClick(focused, Qt::Key_Tab);
}

inline QStringList Notices(TForm1& form) {
  QStringList texts;
  for (const auto& shown : form.Messages().Recorded()) {
    texts << (shown.kind == MessageBoxes::Kind::Notice ? "notice: " : "error: ") + shown.text;
  }
  return texts;
}
