// The application: title "Taluvo", the main window, the event loop. An exception that escapes
// start-up is shown by the error display; the program still ends with exit code 0.

#include <QApplication>
#include <exception>
#include <memory>

#include "ui/look.h"
#include "ui/message_boxes.h"
#include "ui/unit1.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Taluvo");
  QApplication::setFont(look::Gothic(12, false));
  try {
    TForm1 form1;
    form1.show();
    QApplication::exec();
  } catch (const std::exception& error) {
    MessageBoxes(nullptr).ShowError(QString::fromUtf8(error.what()));
  }
  return 0;
}
