#pragma once
// Small builders for controls placed at fixed positions, as the window's layout gives them.

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRect>

#include "ui/exit_edit.h"

namespace layout {

/// A label at a position; wider than given when its text needs it.
QLabel* Label(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font);
ExitEdit* Edit(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font);
QPushButton* Button(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font);
QCheckBox* CheckBox(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font,
                    bool checked);

}  // namespace layout
