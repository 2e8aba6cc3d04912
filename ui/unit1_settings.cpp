// The settings tab's rules: the notation and traffic density, the checks on leaving a field,
// and the switches for service model, unit, capacity and the ρ > 1 permission.

#include "engine/text_conversion.h"
#include "results/number_format.h"
#include "ui/look.h"
#include "ui/unit1.h"

namespace {

// Reads the text as it stands at the moment of the call. Range checks are left to the callers.
int IntOf(const ExitEdit* field) {
  return TextToInt(field->text().toStdString());
}
double RealOf(const ExitEdit* field) {
  return TextToReal(field->text().toStdString());
}

QString Fixed(double x, int precision, int decimals) {
  return QString::fromStdString(FormatFixed(x, precision, decimals));
}

// The colour tells the user whether a field can be edited, so it must change together with the
// enabled state.
void SetFieldState(ExitEdit* field, bool enabled) {
  field->setEnabled(enabled);
  look::SetColor(field, enabled ? look::WindowColor() : look::ButtonFace());
}

}  // namespace

// Checks r, k and s in that order and stops at the first one refused. Labels already written stay,
// so a bad k leaves the new arrival notation beside the old density.
void TForm1::RefreshDensity() {
  const bool meanTimes = RadioGroup2->ItemIndex() == 1;

  const int r = IntOf(Edit9);
  if (r < 1) {
    Refuse("r≧1にしてください", Edit9);
    return;
  }
  // An Erlang distribution of order 1 is the exponential one, hence M; r = 3 gives "E3/".
  Label25->setText(r == 1 ? "指数到着、" : "アーラン到着、");
  Label3->setText(r == 1 ? QString("M/") : QString("E%1/").arg(r));

  const int k = IntOf(Edit10);
  if (k < 1) {
    Refuse("k≧1にしてください", Edit10);
    return;
  }
  // Exponential service has no radio button of its own: it is the Erlang choice with k = 1, so k
  // is needed to settle the model.
  const ServiceModel model = ResolveServiceModel(ReadSettings().service, k);
  switch (model) {
    case ServiceModel::Exponential:
      Label5->setText("指数サービス");
      Label26->setText("M/s");
      break;
    case ServiceModel::Erlang:
      Label5->setText("アーランサービス");
      Label26->setText(QString("E%1/s").arg(k));
      break;
    case ServiceModel::Uniform:
      Label5->setText("一様サービス");
      Label26->setText("GI/s");
      break;
    case ServiceModel::Constant:
      Label5->setText("一定サービス");
      Label26->setText("D/s");
      break;
  }

  const int s = IntOf(Edit1);
  if (s < 1) {
    Refuse("1≦sにしてください", Edit1);
    return;
  }

  // Both λ and μ are brought to rates before dividing, whatever the unit of entry. For uniform
  // service the two bounding rates are averaged: 0.15 and 0.35 give 0.25.
  double mu = 0.0;
  if (model == ServiceModel::Uniform) {
    const double min = RealOf(Edit4);
    const double max = RealOf(Edit7);
    mu = meanTimes ? (CheckedDivide(1.0, min) + CheckedDivide(1.0, max)) * 0.5 : (min + max) * 0.5;
  } else {
    const double x = RealOf(Edit3);
    mu = meanTimes ? CheckedDivide(1.0, x) : x;
  }
  const double x = RealOf(Edit2);
  const double lambda = meanTimes ? CheckedDivide(1.0, x) : x;

  // With λ = 0.80, μ = 0.25 and s = 4 this is 3.2 / 4 = 0.8; with s = 3 it is about 1.067 and the
  // panel turns red unless CheckBox1 permits it. Exactly 1 is not red.
  const double rho = CheckedDivide(CheckedDivide(lambda, mu), static_cast<double>(s));
  Label7->setText(Fixed(rho, 6, 3));
  look::SetColor(Panel1, rho > 1 && !CheckBox1->isChecked() ? look::Red() : look::ButtonFace());
}

// --- leaving a field ---

namespace {
constexpr const char* kBoundsMessage = "0<(Min.)<(Max.) にしてください！";
}

// Zero and negative values are refused before the reciprocal is taken, so Label10 then keeps its
// previous text.
void TForm1::Edit2Exit() {
  const double x = RealOf(Edit2);
  if (x <= 0) {
    Refuse("0<λにしてください！", Edit2);
    return;
  }
  Label10->setText(Fixed(CheckedDivide(1.0, x), 6, 3));
  RefreshDensity();
}

void TForm1::Edit3Exit() {
  const double x = RealOf(Edit3);
  if (x <= 0) {
    Refuse("0<μにしてください！", Edit3);
    return;
  }
  Label11->setText(Fixed(CheckedDivide(1.0, x), 6, 3));
  RefreshDensity();
}

void TForm1::Edit4Exit() {
  const double min = RealOf(Edit4);
  if (min <= 0) {
    Refuse(kBoundsMessage, Edit4);
    return;
  }
  const double max = RealOf(Edit7);
  if (max < min) {
    Refuse(kBoundsMessage, Edit4);
    return;
  }
  Label12->setText(Fixed(CheckedDivide(1.0, min), 6, 3));
  RefreshDensity();
}

// Mirrors Edit4Exit: when the bounds cross, the refusal falls on the field just left, here the
// maximum.
void TForm1::Edit7Exit() {
  const double max = RealOf(Edit7);
  if (max <= 0) {
    Refuse(kBoundsMessage, Edit7);
    return;
  }
  const double min = RealOf(Edit4);
  if (min > max) {
    Refuse(kBoundsMessage, Edit7);
    return;
  }
  Label13->setText(Fixed(CheckedDivide(1.0, max), 6, 3));
  RefreshDensity();
}

// The order r does not enter ρ, so only the notation changes. It shows the letter r until
// RefreshDensity puts the number in.
void TForm1::Edit9Exit() {
  const int r = IntOf(Edit9);
  if (r < 1) {
    Refuse("r≧1にしてください", Edit9);
    return;
  }
  Label25->setText(r == 1 ? "指数到着、" : "アーラン到着、");
  Label3->setText(r == 1 ? "M/" : "Er/");
}

// Like r, k shapes the distribution but not its mean, so the density is left alone.
void TForm1::Edit10Exit() {
  const int k = IntOf(Edit10);
  if (k < 1) {
    Refuse("k≧1にしてください", Edit10);
    return;
  }
  Label5->setText(k == 1 ? "指数サービス" : "アーランサービス");
  Label26->setText(k == 1 ? "M/s" : "Ek/s");
}

// The check s ≥ 1 is made inside RefreshDensity.
void TForm1::Edit1Exit() {
  RefreshDensity();
}

// --- switches ---

void TForm1::SetServiceModelFields(bool k, bool mu, bool bounds) {
  // Erlang opens k and μ, uniform only the two bounds, constant only μ.
  SetFieldState(Edit10, k);
  SetFieldState(Edit3, mu);
  SetFieldState(Edit4, bounds);
  SetFieldState(Edit7, bounds);
}

void TForm1::RadioButton1Click() {
  // A call for a button that is no longer checked must not overwrite what the chosen button has
  // set.
  if (!RadioButton1->isChecked()) {
    return;
  }
  SetServiceModelFields(true, true, false);
  const int k = IntOf(Edit10);
  Label5->setText(k == 1 ? "指数サービス" : "アーランサービス");
  Label26->setText(k == 1 ? "M/s" : "Ek/s");
}

void TForm1::RadioButton2Click() {
  if (!RadioButton2->isChecked()) {
    return;
  }
  SetServiceModelFields(false, false, true);

  // The bounding rates are held in single precision; their mean goes into the service field
  // in the unit of entry and its reciprocal into the label below, to 3 significant digits.
  const bool meanTimes = RadioGroup2->ItemIndex() == 1;
  const double min = RealOf(Edit4);
  const double max = RealOf(Edit7);
  const auto a = static_cast<float>(meanTimes ? CheckedDivide(1.0, min) : min);
  const auto b = static_cast<float>(meanTimes ? CheckedDivide(1.0, max) : max);
  const double sum = static_cast<double>(a + b);
  const double meanRate = sum * 0.5;
  const double meanTime = CheckedDivide(2.0, sum);
  // Edit3 is locked here and only displays the mean, as RefreshDensity reads the bounds instead.
  // Rates 0.15 and 0.35 sum to 0.5, giving a mean rate of 0.25 here and 2/0.5 = 4 in Label11.
  Edit3->setText(Fixed(meanTimes ? meanTime : meanRate, 3, 3));
  Label11->setText(Fixed(meanTimes ? meanRate : meanTime, 3, 3));

  Label5->setText("一様サービス");
  Label26->setText("GI/s");
}

void TForm1::RadioButton3Click() {
  if (!RadioButton3->isChecked()) {
    return;
  }
  SetServiceModelFields(false, true, false);
  Label5->setText("一定サービス");
  Label26->setText("D/s");
}

// The numbers typed are not converted, only read differently: 0.80 as a mean time is λ = 1.25. The
// reciprocal labels stay valid because the relation is the same both ways.
void TForm1::RadioGroup2Click() {
  const bool meanTimes = RadioGroup2->ItemIndex() == 1;
  GroupBox1->setTitle(meanTimes ? "到着時間1/λ" : "到着率λ");
  GroupBox3->setTitle(meanTimes ? "サービス時間1/μ" : "サービス率μ");
  Label2->setText(meanTimes ? "1/λ" : "λ");
  Label24->setText(meanTimes ? "1/μ" : "μ");
  RefreshDensity();
}

// The capacity plays no part in ρ, so no density refresh is needed.
void TForm1::CheckBox2Click() {
  const bool unbounded = CheckBox2->isChecked();
  Label16->setText(unbounded ? "行列無限大" : "有限行列");
  Label17->setText(unbounded ? "(∞)" : "(N)");
  SetFieldState(Edit8, !unbounded);
}

void TForm1::CheckBox1Click() {
  // Granting permission clears the red at once; after withdrawing it the colour waits for the next
  // RefreshDensity.
  if (CheckBox1->isChecked()) {
    look::SetColor(Panel1, look::ButtonFace());
  }
}

void TForm1::Button2Click() {
  RefreshDensity();
}
