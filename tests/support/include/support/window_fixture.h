#pragma once
// A shown, active main window whose message boxes record instead of blocking, and the user's
// ways of working it: finding a control by its layout name, typing, Tab.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <memory>

#include "ui/entry_edit.h"
#include "ui/look.h"
#include "ui/main_window.h"

inline std::unique_ptr<MainWindow> shownWindow() {
  auto window = std::make_unique<MainWindow>();
  window->messages().recordInsteadOfShowing();
  window->show();
  QApplication::setActiveWindow(window.get());
  if (!QTest::qWaitForWindowActive(window.get())) {
    qWarning("the window did not become active");
  }
  return window;
}

/// The control with this layout name; a test that names a missing control fails loudly.
template <class Control = QWidget>
Control* control(const QObject& window, const char* layoutName) {
  auto* found = window.findChild<Control*>(QString::fromLatin1(layoutName));
  if (found == nullptr) {
    qFatal("no control named %s", layoutName);
  }
  return found;
}

inline EntryEdit* field(const QObject& window, const char* layoutName) {
  return control<EntryEdit>(window, layoutName);
}

/// The window's runs from now on take this seed, as given on the settings tab.
inline void useSeed(const QObject& window, std::uint32_t seed) {
  auto* fromClock = control<QCheckBox>(window, "SeedFromClockCheckBox");
  if (fromClock->isChecked()) {
    fromClock->click();
  }
  field(window, "SeedEdit")->setText(QString::number(seed));
}

inline QString labelText(const QObject& window, const char* layoutName) {
  return control<QLabel>(window, layoutName)->text();
}

/// The user puts the focus into a field and types a new text over the old one.
inline void typeInto(EntryEdit* target, const QString& text) {
  target->setFocus(Qt::MouseFocusReason);
  target->selectAll();
  QTest::keyClicks(target, text);
  if (text.isEmpty()) {
    QTest::keyClick(target, Qt::Key_Delete);
  }
}

/// The user presses START!; the run or batch it starts goes on its own thread, and is waited for
/// until the window has shown what it did.
inline void pressStart(MainWindow& window) {
  control<QPushButton>(window, "Button1")->click();
  window.waitUntilIdle();
}

/// The user leaves the focused field with the Tab key.
inline void pressTab(QWidget* focused) {
  QTest::keyClick(focused, Qt::Key_Tab);
}

/// Every box the window showed, as "notice: …", "error: …" or "question: …".
inline QStringList notices(MainWindow& window) {
  QStringList texts;
  for (const auto& shown : window.messages().recorded()) {
    const char* kind = shown.kind == MessageBoxes::Kind::Notice  ? "notice: "
                       : shown.kind == MessageBoxes::Kind::Error ? "error: "
                                                                 : "question: ";
    texts << kind + shown.text;
  }
  return texts;
}
