#pragma once
// What the window remembers between starts: where it stood and how large it was, every
// setting of its three tabs (as a scenario) and the last scenario file. Kept in a QSettings
// store; a remembered state that no longer reads (another version's) is passed over.

#include <QString>
#include <memory>
#include <optional>

#include "ui/window_language.h"

class MainWindow;
class QSettings;

class WindowMemory {
 public:
  /// The user's own store (~/.config/Taluvo/Taluvo.conf on Linux).
  WindowMemory();
  /// A store in a file of its own (tests).
  explicit WindowMemory(const QString& iniFile);
  ~WindowMemory();
  WindowMemory(const WindowMemory&) = delete;
  WindowMemory& operator=(const WindowMemory&) = delete;

  /// Puts the remembered place, size and settings in the window; false when nothing was kept.
  bool restore(MainWindow& window) const;
  /// Keeps the window's place, size and settings.
  void remember(const MainWindow& window);
  /// The language chosen in the window; none until one was.
  std::optional<WindowLanguage> language() const;
  void setLanguage(WindowLanguage language);

 private:
  std::unique_ptr<QSettings> store_;
};
