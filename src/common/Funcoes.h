#pragma once
// The shared procedures that every window calls. Each is a free function with
// the program's own name for it; the program-wide values are in Modulo.h.
#include <QByteArray>
#include <QString>
#include <QVariant>

#include "common/Modulo.h"

// ---- Data file and schema -------------------------------------------------
// A table is created from a compact definition: comma-separated items
// "Name.Type", the type word one of COUNTER, TEXT, BOOLEAN, INTEGER (16-bit),
// LONG, SINGLE, DATE (any case); "Name.<word>;n" is a text column of n
// characters whatever the word. An unknown word takes the type of the item
// before it. Stored as: counter INTEGER PRIMARY KEY AUTOINCREMENT, text
// VARCHAR(n) COLLATE NOCASE_PT, Boolean BOOLEAN (1/0), Integer SMALLINT, Long
// INTEGER, Single REAL (writers round money to cents), Date TEXT (ISO).
//
// Creates the table; on failure shows "Erro na Criação da Tabela <name>" with
// the reason (critical icon) and returns false, leaving no table behind.
bool CreateTable(Database& db, const QString& name, const QString& definition);
bool CreateTable(const QString& name, const QString& definition);  // on BancoDados()
// The definition text of a table the program knows (the twenty of CriarDB,
// LivroOrigem, Senha, RelaPecas); "" for any other name.
QString TableDefinition(const QString& name);
// Creates every missing table (whole names, case-insensitive), LivroOrigem when
// [Config] Personalizacao is "1-1", then the column upgrades (their failures
// are ignored) and the indexes of the program's queries.
void CriarDB(Database& db);
void CriarDB();  // on BancoDados()
// The operators table, created with a new data file and by the login when it
// finds the table missing.
bool CreateSenhaTable(Database& db);
// The size n of a text column ("VARCHAR(n)"); 0 for a column that is not text
// or does not exist. Windows check a text's length against it before writing.
int columnSize(Database& db, const QString& table, const QString& column);
int columnSize(const QString& table, const QString& column);  // on BancoDados()

// ---- Settings store -------------------------------------------------------
// config.ini at ArquivoConfig. Most values are stored encoded (EncodeSetting);
// FileDB, FileCEP, NotaPeca and NotaServico are plain: pass false for them.
//
// The key's value, "" when the key, section or file is absent; a non-empty
// value is decoded when `decode` is true.
QString ReadIni(const QString& section, const QString& key, bool decode = true);
// Writes the value (encoded when `encode` is true; an empty value is written as
// "key="). False, with nothing written, when the file cannot be written or the
// value cannot be encoded; callers tell the operator.
bool WriteIni(const QString& section, const QString& key, const QString& value,
              bool encode = true);

// The settings encoding: the text as Windows-1252 bytes, each code shifted
// up by ShiftAmount, then Base64. A text with a character outside
// Windows-1252, or whose code would pass 255 when shifted, cannot be encoded:
// *ok becomes false and the text comes back unchanged.
inline constexpr int ShiftAmount = 3;
QString EncodeSetting(const QString& text, bool* ok = nullptr);
// Inverse of EncodeSetting; an invalid group of four shows the "PROGRAM ERROR"
// box (OK puts "???" in its place and goes on, Cancel stops there).
QString DecodeSetting(const QString& text);
// Forward adds ShiftAmount to each code (a code that would pass 255 makes *ok
// false and is kept as it was); backward subtracts it and drops the codes
// smaller than ShiftAmount (the zero bytes of the Base64 fill).
QByteArray ShiftText(const QByteArray& text, bool forward, bool* ok = nullptr);
QString Base64Encode(const QByteArray& bytes);  // RFC 4648, one line
QByteArray Base64Decode(const QString& text);   // groups of four, with the error box
QByteArray Base64DecodeQuad(const QString& quad);  // three bytes, or empty when invalid
bool Base64Check(const QString& text);
QString StripWhitespace(const QString& text);   // drops CR, LF, tab and space
// Windows-1252 conversions; a character that has no code there makes *ok false
// (and becomes '?').
QByteArray toWindows1252(const QString& text, bool* ok = nullptr);
QString fromWindows1252(const QByteArray& bytes);

// Writes the default of every key that reads back empty (a key holding any
// text is kept), then reads [Config] FileDB and FileCEP into ArquivoDados and
// ArquivoCEP and writes their defaults when empty (<folder>/dados/dados.db,
// <folder>/CEP.db) without changing ArquivoDados/ArquivoCEP. False when a write
// failed.
bool EnsureConfigDefaults();

// ---- Window and field procedures -------------------------------------------
// (FocusSelectAll, KeyPressNumeric, NullIfEmpty, NullToEmpty, FindInList, ComboTexts,
//  ClearControls, ComboAutoComplete, MaskInput, ValidateField)

// ---- Formatting, alignment and lookup ---------------------------------------
// (FormatQtyByUnit, SqlDateRange, PadLeft, PadRight, PadCentre, PrintWrapped, DLookup,
//  FormatDocNumber, PercentOf)

// ---- Tax numbers, amount in words, record information, placement -----------
// (CheckCPF, CheckCNPJ, AmountInWords, ShowInfo, CentreForm, WaitSeconds)
