#pragma once
// Small builders for controls placed at fixed positions, as the window's layout gives them.

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRect>

#include "ui/entry_edit.h"

namespace layout {

/// A label at a position; wider than given when its text needs it.
QLabel* label(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font);
EntryEdit* edit(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font);
QPushButton* button(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font);
QCheckBox* checkBox(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font,
                    bool checked);

}  // namespace layout
