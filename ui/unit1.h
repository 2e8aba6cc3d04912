#pragma once
// The main window: three tabs (settings, results, experiment), every control a member named
// as in the layout, and the event handlers bound to them.

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>
#include <memory>

#include "engine/single_run_plan.h"
#include "ui/exit_edit.h"
#include "ui/message_boxes.h"
#include "ui/radio_group.h"
#include "ui/save_dialog.h"
#include "ui/string_grid.h"

class Chart;
class AreaSeries;
class BarSeries;
class GanttSeries;
struct ResultsTable;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // --- window ---
  QLabel* Label18;
  QPushButton* Button1;
  QProgressBar* ProgressBar1;
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;

  // --- settings tab ---
  QGroupBox* GroupBox1;
  QLabel *Label10, *Label21, *Label22, *Label2, *Label23, *Label19;
  QGroupBox* GroupBox3;
  QLabel *Label8, *Label9, *Label13, *Label12, *Label11, *Label20, *Label24;
  QGroupBox* GroupBox2;
  QLabel* Label14;
  QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
  ExitEdit *Edit2, *Edit3, *Edit9, *Edit10, *Edit4, *Edit7;
  QFrame* Panel1;
  QLabel *Label6, *Label7;
  QPushButton* Button2;
  QCheckBox* CheckBox1;
  QFrame* Panel2;
  QLabel *Label3, *Label5, *Label16, *Label17, *Label25, *Label26;
  RadioGroup* RadioGroup2;
  QGroupBox* GroupBox4;
  QLabel *Label1, *Label4, *Label15;
  ExitEdit *Edit1, *Edit6, *Edit8;
  QCheckBox* CheckBox2;

  // --- results tab ---
  Chart* Chart1;
  AreaSeries* Series1;
  BarSeries* Series2;
  Chart* Chart3;
  GanttSeries* Series102;
  BarSeries* Series3;
  StringGrid* StringGrid1;
  QMenu *PopupMenu1, *PopupMenu2, *PopupMenu3;
  QAction *N1, *SaveasBitmap1, *CopytoClipboad1, *SaveasBitmap2, *CopytoClipboad2;
  std::unique_ptr<SaveDialog> SaveDialog1, SaveDialog2, SaveDialog3;

  // --- experiment tab ---
  QLabel *Label27, *Label28, *Label29, *Label30, *Label31;
  RadioGroup* RadioGroup1;
  QCheckBox *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7, *CheckBox8, *CheckBox9,
      *CheckBox10, *CheckBox11;
  ExitEdit *Edit11, *Edit12, *Edit13, *Edit14, *Edit15, *Edit16, *Edit17, *Edit18, *Edit19, *Edit20,
      *Edit21, *Edit22, *Edit23, *Edit24, *Edit25, *Edit26, *Edit27, *Edit28, *Edit29, *Edit30,
      *Edit31, *Edit32, *Edit33, *Edit34, *Edit35, *Edit36;
  QPushButton* Button3;

  /// Notices and the error display (tests switch them to recording).
  MessageBoxes& Messages() { return messages_; }

  // --- handlers ---
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Edit1Exit();
  void Edit2Exit();
  void Edit3Exit();
  void Edit4Exit();
  void Edit7Exit();
  void Edit9Exit();
  void Edit10Exit();
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioGroup2Click();
  void CheckBox1Click();
  void CheckBox2Click();
  void RadioGroup1Click();
  void CheckBox3Click();
  void CheckBox4Click();
  void CheckBox5Click();
  void CheckBox6Click();
  void CheckBox7Click();
  void CheckBox8Click();
  void CheckBox9Click();
  void CheckBox10Click();
  void CheckBox11Click();
  void N1Click();
  void SaveasBitmap1Click();
  void N2Click();
  void SaveasBitmap2Click();
  void CopytoClipboad2Click();

  // --- routines ---
  void RefreshDensity();
  void PrepareCharts();
  void StartSingleRun();
  void StartBatch();
  /// Shows a finished results table on StringGrid1.
  void ShowResultsTable(const ResultsTable& table);

 private:
  void BuildWindow();
  void BuildSettingsTab();
  void BuildResultsTab();
  void BuildExperimentTab();
  void NameControls();
  void BindHandlers();
  void SetTabOrder();

  /// Runs a handler; an exception that leaves it goes to the error display.
  template <class Handler>
  void Guarded(Handler&& handler);
  /// Binds a button-like action; it is skipped when leaving a field just showed a refusal.
  void BindClick(QAbstractButton* button, void (TForm1::*handler)());
  void BindExit(ExitEdit* field, void (TForm1::*handler)());
  /// A refusal shown while the focus left a field cancels the action that moved the focus.
  void Refuse(const QString& message, ExitEdit* field);

  SingleRunEntries ReadSettings() const;
  ExitEdit* FieldOf(EntryField field) const;
  void SetServiceModelFields(bool k, bool mu, bool bounds);

  MessageBoxes messages_;
  bool refusalJustShown_ = false;
};
