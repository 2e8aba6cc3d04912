#pragma once
// The window's word for the kind of method that found a theory value: 閉形式, 数値解 or 近似.

#include <QString>

#include "results/model_theory.h"

QString methodKindText(const TheoryMethod& method);
