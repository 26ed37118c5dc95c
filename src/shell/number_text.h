#pragma once
// The program's number-to-text rule: a blank in place of the sign for zero and positive numbers, a
// minus sign for negative ones, plain digits without separators ("Chests Remaining:  17").
#include <QString>

QString NumberText(double value);
