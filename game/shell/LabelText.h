#pragma once

#include "core/base/String.h"

// The localised text of the label; empty without a string table.
TString LabelText(const TString& label);
