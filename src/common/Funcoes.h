#pragma once
// The shared procedures that every window calls. Each is a free function with
// the program's own name for it; the program-wide values are in Modulo.h.
#include <QString>
#include <QVariant>

#include "common/Modulo.h"

// ---- Data file and schema -------------------------------------------------
// (CreateTable, CriarDB)

// ---- Settings store -------------------------------------------------------
// (ReadIni, WriteIni, EncodeSetting, DecodeSetting, ShiftText, Base64, EnsureConfigDefaults)

// ---- Window and field procedures -------------------------------------------
// (FocusSelectAll, KeyPressNumeric, NullIfEmpty, NullToEmpty, FindInList, ComboTexts,
//  ClearControls, ComboAutoComplete, MaskInput, ValidateField)

// ---- Formatting, alignment and lookup ---------------------------------------
// (FormatQtyByUnit, SqlDateRange, PadLeft, PadRight, PadCentre, PrintWrapped, DLookup,
//  FormatDocNumber, PercentOf)

// ---- Tax numbers, amount in words, record information, placement -----------
// (CheckCPF, CheckCNPJ, AmountInWords, ShowInfo, CentreForm, WaitSeconds)
