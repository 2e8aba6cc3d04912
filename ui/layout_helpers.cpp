/*
 * Builds controls as children of the given parent, which then deletes them, and sets the font
 * before the geometry because labels and check boxes are measured in that font.
 */
#include "ui/layout_helpers.h"

namespace layout {

QLabel* Label(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  QRect g = geometry;
  // The rectangle is a minimum: a label given 40 pixels whose text needs 55 becomes 55 wide, its
  // top left corner unmoved.
  g.setWidth(std::max(g.width(), label->sizeHint().width()));
  g.setHeight(std::max(g.height(), label->sizeHint().height()));
  label->setGeometry(g);
  return label;
}

ExitEdit* Edit(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font) {
  auto* edit = new ExitEdit(text, parent);
  edit->setFont(font);
  edit->setGeometry(geometry);
  return edit;
}

QPushButton* Button(QWidget* parent, const QRect& geometry, const QString& text,
                    const QFont& font) {
  auto* button = new QPushButton(text, parent);
  button->setFont(font);
  button->setGeometry(geometry);
  return button;
}

QCheckBox* CheckBox(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font,
                    bool checked) {
  auto* box = new QCheckBox(text, parent);
  box->setFont(font);
  QRect g = geometry;
  g.setWidth(std::max(g.width(), box->sizeHint().width()));
  box->setGeometry(g);
  // Nothing is connected to the new box yet, so this runs no handler.
  box->setChecked(checked);
  return box;
}

}  // namespace layout
