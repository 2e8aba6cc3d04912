/*
 * Supplies the colours and fonts of the user interface and sets or reads widget colours through
 * their palettes. setColor and colorOf pick the palette role by the same test, so a colour that
 * was set can be read back; a change to one needs the same in the other.
 */
#include "ui/look.h"

#include <QLineEdit>

namespace look {

QColor buttonFace() {
  return QColor(240, 240, 240);
}
QColor windowColor() {
  return QColor(255, 255, 255);
}
QColor white() {
  return QColor(255, 255, 255);
}
QColor red() {
  return QColor(255, 0, 0);
}
QColor inactiveCaption() {
  return QColor(191, 205, 219);
}
QColor inactiveCaptionText() {
  return QColor(67, 78, 84);
}

namespace {
// The families are tried in order, so the generic name comes last. Sizes are in pixels and do not
// follow the screen's resolution in points.
QFont face(const QStringList& families, int pixels, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}
}  // namespace

QFont gothic(int pixels, bool bold) {
  return face({"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "sans-serif"}, pixels, bold);
}

QFont mincho(int pixels, bool bold) {
  return face({"IPAPMincho", "IPAMincho", "Noto Serif CJK JP", "serif"}, pixels, bold);
}

void setColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  // An entry field paints its base; panels and boxes paint their window colour.
  const QPalette::ColorRole role =
      qobject_cast<QLineEdit*>(widget) != nullptr ? QPalette::Base : QPalette::Window;
  palette.setColor(QPalette::All, role, color);
  widget->setPalette(palette);
  // Without this a plain widget or label would not paint its window colour.
  widget->setAutoFillBackground(true);
}

QColor colorOf(const QWidget* widget) {
  const QPalette::ColorRole role =
      qobject_cast<const QLineEdit*>(widget) != nullptr ? QPalette::Base : QPalette::Window;
  return widget->palette().color(QPalette::Active, role);
}

// Labels, entry fields and buttons take their text colour from different roles, so one call sets
// the three. The colour also holds while the widget is disabled.
void setTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::All, QPalette::WindowText, color);
  palette.setColor(QPalette::All, QPalette::Text, color);
  palette.setColor(QPalette::All, QPalette::ButtonText, color);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, color);
  palette.setColor(QPalette::Disabled, QPalette::Text, color);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, color);
  widget->setPalette(palette);
}

}  // namespace look
