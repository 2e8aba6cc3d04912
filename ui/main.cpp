// The application: title "Taluvo", the main window, the event loop. An exception that escapes
// start-up is shown by the error display. The exit status is 0 when the window is closed, 1
// after a run that broke or could not be allocated, or a start-up that failed.

#include <QApplication>
#include <exception>

#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Taluvo");
  QApplication::setFont(look::gothic(12, false));
  try {
    MainWindow window;
    window.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    MessageBoxes(nullptr).showError(QString::fromUtf8(error.what()));
  }
  return 1;
}
