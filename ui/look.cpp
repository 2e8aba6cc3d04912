/*
 * Supplies colours and fonts as fresh values and recolours widgets through their palettes.
 * SetColor and ColorOf choose the palette role by the same test, so a colour set by one is read
 * back by the other; change both together.
 */
#include "ui/look.h"

#include <QLineEdit>

namespace look {

QColor ButtonFace() {
  return QColor(240, 240, 240);
}
QColor WindowColor() {
  return QColor(255, 255, 255);
}
QColor White() {
  return QColor(255, 255, 255);
}
QColor Red() {
  return QColor(255, 0, 0);
}
QColor InactiveCaption() {
  return QColor(191, 205, 219);
}
QColor InactiveCaptionText() {
  return QColor(67, 78, 84);
}

namespace {
QFont Face(const QStringList& families, int pixels, bool bold) {
  QFont font;
  // Families are tried in order, so the generic name at the end serves where no Japanese face is
  // installed.
  font.setFamilies(families);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}
}  // namespace

QFont Gothic(int pixels, bool bold) {
  return Face({"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "sans-serif"}, pixels, bold);
}

QFont Mincho(int pixels, bool bold) {
  return Face({"IPAPMincho", "IPAMincho", "Noto Serif CJK JP", "serif"}, pixels, bold);
}

void SetColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  // An entry field paints its base; panels and boxes paint their window colour.
  const QPalette::ColorRole role =
      qobject_cast<QLineEdit*>(widget) != nullptr ? QPalette::Base : QPalette::Window;
  palette.setColor(QPalette::All, role, color);
  widget->setPalette(palette);
  // Without this, a plain child such as a label would let its parent's background show through.
  widget->setAutoFillBackground(true);
}

QColor ColorOf(const QWidget* widget) {
  const QPalette::ColorRole role =
      qobject_cast<const QLineEdit*>(widget) != nullptr ? QPalette::Base : QPalette::Window;
  // Reading the active group is enough, since SetColor writes one colour to all groups.
  return widget->palette().color(QPalette::Active, role);
}

void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  // Labels draw with WindowText, entry fields with Text and buttons with ButtonText, so setting
  // all three needs no type test.
  palette.setColor(QPalette::All, QPalette::WindowText, color);
  palette.setColor(QPalette::All, QPalette::Text, color);
  palette.setColor(QPalette::All, QPalette::ButtonText, color);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, color);
  palette.setColor(QPalette::Disabled, QPalette::Text, color);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, color);
  widget->setPalette(palette);
}

}  // namespace look
