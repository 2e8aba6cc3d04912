// The batch branch of "START!".

#include "ui/unit1.h"

void TForm1::StartBatch() {}
