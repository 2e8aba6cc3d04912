// The settings tab: arrival and service groups, the entry fields over them, the density and
// notation panels, the unit group and the windows/end time/capacity group.

#include "ui/layout_helpers.h"
#include "ui/look.h"
#include "ui/unit1.h"

using layout::Label;
using look::Gothic;

// Child positions count from the parent's top left corner, so a parent must exist before its
// children: GroupBox3 comes before GroupBox2. The texts given here are a matching set of starting
// values, so a changed default needs its dependent labels changed too.
void TForm1::BuildSettingsTab() {
  QWidget* tab = TabSheet1;
  tab->setFont(Gothic(13, false));

  GroupBox1 = new QGroupBox("到着率λ", tab);
  GroupBox1->setGeometry(24, 24, 257, 121);
  GroupBox1->setFont(Gothic(13, true));
  // Reciprocal of the rate in Edit2, 1/0.80 = 1.250. Edit2Exit rewrites it when the field is left
  // with a valid value.
  Label10 = Label(GroupBox1, {198, 100, 40, 12}, "1.250", Gothic(12, false));
  Label21 = Label(GroupBox1, {16, 32, 40, 13}, "モデル", Gothic(13, true));
  Label22 = Label(GroupBox1, {16, 72, 98, 13}, "（r=1:指数分布）", Gothic(13, true));
  Label2 = Label(GroupBox1, {134, 80, 30, 12}, "λ", Gothic(12, true));
  Label23 = Label(GroupBox1, {138, 38, 7, 15}, "ｒ", Gothic(15, true));
  Label19 = Label(GroupBox1, {24, 56, 77, 13}, "アーラン分布", Gothic(13, true));

  GroupBox3 = new QGroupBox("サービス率μ", tab);
  GroupBox3->setGeometry(24, 160, 257, 201);
  GroupBox3->setFont(Gothic(13, true));
  Label8 = Label(GroupBox3, {142, 120, 27, 13}, "Min.", Gothic(13, true));
  Label9 = Label(GroupBox3, {142, 166, 29, 13}, "Max.", Gothic(13, true));
  // Each of these three shows the reciprocal of the field above it, for example 1/0.35 = 2.857 for
  // Edit7 and 1/0.25 = 4.000 for Edit3.
  Label13 = Label(GroupBox3, {199, 184, 40, 12}, "2.857", Gothic(12, false));
  Label12 = Label(GroupBox3, {199, 137, 40, 12}, "6.666", Gothic(12, false));
  Label11 = Label(GroupBox3, {199, 88, 40, 12}, "4.000", Gothic(12, false));
  Label20 = Label(GroupBox3, {142, 34, 10, 15}, "ｋ", Gothic(15, true));
  Label24 = Label(GroupBox3, {140, 72, 30, 13}, "μ", Gothic(13, true));

  // Radio buttons with the same parent exclude each other, so the three service models need this
  // box to themselves.
  GroupBox2 = new QGroupBox("モデル", GroupBox3);
  GroupBox2->setGeometry(16, 24, 113, 161);
  Label14 = Label(GroupBox2, {10, 56, 99, 13}, "（k=1:指数分布）", Gothic(13, true));
  RadioButton1 = new QRadioButton("アーラン分布", GroupBox2);
  RadioButton1->setGeometry(8, 32, 100, 17);
  RadioButton1->setFont(Gothic(12, true));
  // The Erlang model at the start is why k and μ are open below while both bounds are locked.
  RadioButton1->setChecked(true);
  RadioButton2 = new QRadioButton("一様分布", GroupBox2);
  RadioButton2->setGeometry(8, 80, 100, 17);
  RadioButton3 = new QRadioButton("一定分布", GroupBox2);
  RadioButton3->setGeometry(8, 128, 100, 17);

  const QFont entry = Gothic(15, true);
  // These six fields are children of the tab, not of the group boxes, so their positions are tab
  // coordinates: Edit2 at (190, 96) appears at (166, 72) within GroupBox1, beside its λ label.
  Edit2 = layout::Edit(tab, {190, 96, 57, 23}, "0.80", entry);
  Edit3 = layout::Edit(tab, {196, 224, 53, 23}, "0.25", entry);
  Edit9 = layout::Edit(tab, {190, 56, 57, 23}, "1", entry);
  look::SetColor(Edit9, look::White());
  Edit10 = layout::Edit(tab, {196, 186, 53, 23}, "2", entry);
  look::SetColor(Edit10, look::White());
  Edit4 = layout::Edit(tab, {196, 272, 53, 23}, "0.15", entry);
  // Locked and grey, as SetFieldState would leave it, until the uniform model is chosen.
  Edit4->setEnabled(false);
  look::SetColor(Edit4, look::ButtonFace());
  Edit7 = layout::Edit(tab, {196, 316, 53, 23}, "0.35", entry);
  Edit7->setEnabled(false);
  look::SetColor(Edit7, look::ButtonFace());

  Panel1 = new QFrame(tab);
  Panel1->setGeometry(312, 280, 257, 81);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(2);
  Panel1->setFont(Gothic(13, false));
  look::SetColor(Panel1, look::ButtonFace());
  Label6 = Label(Panel1, {134, 18, 87, 12}, "ρ=λ/(μ・s)  ", Gothic(12, true));
  // Density of the starting values: 0.80 / (0.25 · 4) = 0.800.
  Label7 = Label(Panel1, {168, 42, 80, 16}, "0.800", Gothic(16, true));
  Button2 = layout::Button(Panel1, {16, 8, 92, 33}, "トラフィック密度", Gothic(12, true));
  CheckBox1 =
      layout::CheckBox(Panel1, {16, 52, 137, 17}, "ρ>1でもシミュレート", Gothic(12, true), false);

  Panel2 = new QFrame(tab);
  Panel2->setGeometry(312, 216, 257, 57);
  Panel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Panel2->setLineWidth(1);
  Panel2->setMidLineWidth(1);
  Panel2->setFont(Gothic(12, true));
  // Label3, Label26 and Label17 stand side by side and read as one notation, here M/Ek/s(∞). The
  // handlers replace the parts separately.
  Label3 = Label(Panel2, {120, 30, 24, 16}, "M/", Gothic(16, true));
  Label5 = Label(Panel2, {104, 8, 140, 13}, "アーランサービス", Gothic(13, true));
  Label16 = Label(Panel2, {32, 32, 70, 13}, "行列無限大", Gothic(13, true));
  Label17 = Label(Panel2, {184, 30, 40, 15}, "(∞)", Gothic(15, true));
  Label25 = Label(Panel2, {40, 8, 66, 13}, "指数到着、", Gothic(13, true));
  Label26 = Label(Panel2, {144, 30, 40, 16}, "Ek/s", Gothic(16, true));

  RadioGroup2 = new RadioGroup("単位 ( t =Sec/Min/Hour/Day )", {" （人/t）", " （t/人）"}, 2, tab);
  RadioGroup2->setGeometry(312, 160, 257, 49);
  RadioGroup2->setFont(Gothic(12, true));
  RadioGroup2->ArrangeItems();
  // Item 0 means rates, in line with the group titles set above; the handlers take item 1 as mean
  // times.
  RadioGroup2->SetItemIndex(0);

  GroupBox4 = new QGroupBox(QString(), tab);
  GroupBox4->setGeometry(312, 24, 257, 121);
  GroupBox4->setFont(Gothic(13, false));
  Label1 = Label(GroupBox4, {15, 33, 75, 12}, "窓口数\u3000   s ", Gothic(12, true));
  Label4 = Label(GroupBox4, {15, 64, 69, 12}, "終了時刻\u3000T", Gothic(12, true));
  Label15 = Label(GroupBox4, {15, 98, 74, 12}, "最大系内数N", Gothic(12, true));
  // The fields of this group are its own children, so they need no raising at the end.
  Edit1 = layout::Edit(GroupBox4, {112, 26, 57, 23}, "4", entry);
  Edit6 = layout::Edit(GroupBox4, {112, 56, 57, 23}, "1000", entry);
  Edit8 = layout::Edit(GroupBox4, {112, 86, 57, 23}, "20", entry);
  // The capacity starts unbounded, so N is locked in agreement with CheckBox2 and the (∞) label.
  // CheckBox2Click keeps the three together later.
  Edit8->setEnabled(false);
  look::SetColor(Edit8, look::ButtonFace());
  CheckBox2 = layout::CheckBox(GroupBox4, {176, 90, 65, 17}, "無限大", Gothic(13, true), true);

  // The entry fields lie over the group boxes that name them.
  for (QWidget* field : {Edit2, Edit3, Edit9, Edit10, Edit4, Edit7}) {
    // Siblings stack in order of creation; raising keeps the fields visible and clickable even if
    // a box is later created after them.
    field->raise();
  }
}
