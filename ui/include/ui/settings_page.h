#pragma once
// The settings tab: the arrival and service models, the windows, the end time and the
// capacity, the unit of entry, and the panels with the model's notation and traffic density.
// Every field is checked as the user leaves it.

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "input/problem.h"
#include "input/settings_values.h"

class EntryEdit;
class HandlerGuard;
class QLabel;

class SettingsPage : public QWidget {
  Q_OBJECT

 public:
  SettingsPage(HandlerGuard& guard, QWidget* parent = nullptr);
  ~SettingsPage() override;

  /// The settings as they stand in the controls.
  SettingsEntries entries() const;
  /// Puts settings in the controls (a scenario opened, the settings of the last session), with
  /// everything shown beside them; no notice.
  void setEntries(const SettingsEntries& entries);
  /// The seed of the run just started: a fixed seed chosen next starts from it.
  void showLastSeed(std::uint32_t seed);
  /// A refusal of "START!": its fields go back to their text from before the last edit.
  void undoLastEdit(EntryField field);
  /// The settings converted, as the rules read them.
  SettingsValues values() const { return convertEntries(entries()); }
  /// The page's controls in keyboard order.
  std::vector<QWidget*> tabOrder() const;

 signals:
  /// Enter was pressed in one of the page's fields: a run is asked for, as START! does.
  void startAsked();

 private:
  struct Controls;

  void buildArrivalGroup();
  void buildServiceGroup();
  void buildPanels();
  void buildRunGroup();
  void buildSeedRow();
  void nameControls();
  void explainFields();
  void bindHandlers();

  using FieldCheck = std::optional<Problem> (*)(const SettingsValues&);

  // Handlers.
  /// A rate or time field left: its check, then its reciprocal in the label below and ρ.
  void rateFieldLeft(FieldCheck check, Expected<double> SettingsValues::*value,
                     QLabel* reciprocalLabel);
  void arrivalOrderLeft();
  void serviceOrderLeft();
  void windowCountLeft();
  void erlangServiceSelected();
  void uniformServiceSelected();
  void constantServiceSelected();
  void unitChosen();
  void overloadClicked();
  void unboundedClicked();
  void seedFromClockClicked();
  void seedLeft();
  void showUnitCaptions();
  void showEntriesQuietly();
  void densityClicked();

  /// Rewrites the notation and ρ from the fields as they stand, refusing a bad r, k or s.
  void refreshDensity();
  /// ρ of the fields as they stand, without a notice: "—" where it cannot be had yet.
  void refreshDensityQuietly();
  /// ρ of the settings, or the first problem of r, k, s, μ, λ and ρ in that order.
  static Expected<double> densityOf(const SettingsValues& v);
  void showDensity(double rho, bool allowOverload);
  /// Beside the unit choice, after the unit was changed: how the texts of λ and μ are read now.
  void showUnitNote();
  /// A refusal's notice, its first field back to its text from before the edit; any other
  /// problem as the window shows problems.
  void refuse(const Problem& problem);
  bool meanTimes() const;
  EntryEdit* field(EntryField field) const;
  void setServiceFieldsEnabled(bool order, bool rate, bool bounds);
  /// A label of the notation panel takes a new text; the panel's lines follow it.
  void setNotationText(QLabel* label, const QString& text);
  /// Notation labels of Erlang service of order k (exponential for k = 1), letters unnumbered.
  void showErlangServiceNotation(int serviceOrder);

  HandlerGuard& guard_;
  std::unique_ptr<Controls> controls_;
  /// The user's μ while the uniform model shows its own mean rate in the field; restored when
  /// another model is chosen.
  std::optional<QString> serviceRateBeforeUniform_;
  std::optional<std::uint32_t> lastSeed_;
};
