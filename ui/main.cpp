// The application: title "Taluvo", the main window, the event loop. The window reopens where
// and as it was left, unless started with --defaults: then it shows the start-up values and
// keeps nothing of this session. An exception that escapes start-up is shown by the error
// display. The exit status is 0 when the window is closed, 1 after a run that broke or could
// not be allocated, or a start-up that failed.

#include <QApplication>
#include <exception>
#include <memory>

#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/window_memory.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Taluvo");
  QApplication::setOrganizationName("Taluvo");
  QApplication::setFont(look::gothic(12, false));
  const bool defaults = QApplication::arguments().contains("--defaults");
  try {
    MainWindow window;
    if (!defaults) {
      auto memory = std::make_unique<WindowMemory>();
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
