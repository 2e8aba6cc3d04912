#pragma once
// A captioned group of radio buttons laid out in columns, with the index of the chosen item.

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <vector>

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

  int itemIndex() const;
  /// Selects an item without running the click handler.
  void setItemIndex(int index);
  QRadioButton* item(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
  /// Lays the items out evenly inside the frame (call after resizing).
  void arrangeItems();

 signals:
  /// The user chose an item.
  void chosen();

 private:
  QButtonGroup group_;
  std::vector<QRadioButton*> buttons_;
  int columns_;
};
