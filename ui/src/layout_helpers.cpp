#include "ui/layout_helpers.h"

namespace layout {

QLabel* label(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font) {
  auto* created = new QLabel(text, parent);
  created->setFont(font);
  QRect g = geometry;
  g.setWidth(std::max(g.width(), created->sizeHint().width()));
  g.setHeight(std::max(g.height(), created->sizeHint().height()));
  created->setGeometry(g);
  return created;
}

EntryEdit* edit(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font) {
  auto* created = new EntryEdit(text, parent);
  created->setFont(font);
  created->setGeometry(geometry);
  return created;
}

QPushButton* button(QWidget* parent, const QRect& geometry, const QString& text,
                    const QFont& font) {
  auto* created = new QPushButton(text, parent);
  created->setFont(font);
  created->setGeometry(geometry);
  return created;
}

QCheckBox* checkBox(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font,
                    bool checked) {
  auto* box = new QCheckBox(text, parent);
  box->setFont(font);
  QRect g = geometry;
  g.setWidth(std::max(g.width(), box->sizeHint().width()));
  box->setGeometry(g);
  box->setChecked(checked);
  return box;
}

}  // namespace layout
