// The application: title "Taluvo", the main window, the event loop. The window reopens where
// and as it was left, in the language last chosen in it, unless started with --defaults: then
// it shows the start-up values and keeps nothing of this session. --lang en|ja chooses the
// language of this start. An exception that escapes start-up is shown by the error
// display. The exit status is 0 when the window is closed, 1 after a run that broke or could
// not be allocated, or a start-up that failed.

#include <QApplication>
#include <exception>
#include <memory>

#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/window_language.h"
#include "ui/window_memory.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Taluvo");
  QApplication::setOrganizationName("Taluvo");
  QApplication::setFont(look::gothic(12, false));
  const QStringList arguments = QApplication::arguments();
  const bool defaults = arguments.contains("--defaults");
  std::unique_ptr<WindowMemory> memory;
  if (!defaults) {
    memory = std::make_unique<WindowMemory>();
  }
  // The language: --lang for this start, else the one chosen in the window, else Japanese.
  WindowLanguage language = WindowLanguage::Japanese;
  if (memory) {
    language = memory->language().value_or(language);
  }
  if (const qsizetype at = arguments.indexOf("--lang"); at >= 0) {
    const std::optional<WindowLanguage> named =
        at + 1 < arguments.size() ? windowLanguageNamed(arguments[at + 1]) : std::nullopt;
    if (!named) {
      MessageBoxes(nullptr).showError("--lang: en | ja");
      return 2;
    }
    language = *named;
  }
  installWindowLanguage(language);
  try {
    MainWindow window;
    if (memory) {
      memory->restore(window);
      window.rememberIn(std::move(memory));
    }
    window.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    MessageBoxes(nullptr).showError(QString::fromUtf8(error.what()));
  }
  return 1;
}
