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

  int ItemIndex() const;
  /// Selects an item without running the click handler.
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
  /// Lays the items out evenly inside the frame (call after resizing).
  void ArrangeItems();

 signals:
  /// The user chose an item.
  void clicked();

 private:
  QButtonGroup group_;
  std::vector<QRadioButton*> buttons_;
  int columns_;
};
