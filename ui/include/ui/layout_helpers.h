#pragma once
// Small builders for controls placed at fixed positions, as the window's layout gives them,
// and the rules by which such controls follow texts longer than the layout planned for.

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <vector>

#include "ui/entry_edit.h"

namespace layout {

/// A label at a position; wider than given when its text needs it.
QLabel* label(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font);
EntryEdit* edit(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font);
/// A button at a position; wider than given, about the same centre, when its text needs it.
QPushButton* button(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font);
QCheckBox* checkBox(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font,
                    bool checked);

/// The width an entry field needs to show `sample` whole.
int fieldWidthFor(const QLineEdit& field, const QString& sample);

/// A label made by label() takes a new text: it keeps its place in the layout and widens to the
/// text, moving left only as far as it must to stay inside its parent.
void setLabelText(QLabel* label, const QString& text);

/// One label on a line and the least room between it and the label before it.
struct LineItem {
  QLabel* label;
  int gapBefore;
};
/// Lays labels made by label() out on one line, left to right: each at its place in the layout,
/// or right after the one before it when that one reaches further. A line too long for its
/// parent moves left as a whole.
void arrangeLine(const std::vector<LineItem>& line);

}  // namespace layout
