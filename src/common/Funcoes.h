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
// "key="). False, with nothing written, when the file cannot be written, the
// value cannot be encoded, or its stored form is longer than a read gives back
// (IniReadLimit characters: MaxEncodedSetting characters of an encoded text);
// callers tell the operator.
inline constexpr int IniReadLimit = 254;
inline constexpr int MaxEncodedSetting = 189;
bool WriteIni(const QString& section, const QString& key, const QString& value, bool encode = true);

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
// Three bytes (a shorter group is filled with zero bytes) as four alphabet
// characters, the first byte highest.
QString Base64EncodeTriple(const QByteArray& three);
QChar Base64Char(int value);                   // 0..63 to its character; a null QChar outside
int Base64Value(QChar c);                      // its 6-bit value, "=" 0; -1 outside the alphabet
QByteArray Base64Decode(const QString& text);  // groups of four, with the error box
QByteArray Base64DecodeQuad(const QString& quad);  // three bytes, or empty when invalid
bool Base64Check(const QString& text);
QString StripWhitespace(const QString& text);  // drops CR, LF, tab and space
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
#include <QStringList>
#include <QVariantList>

class QComboBox;
class QLineEdit;
class QWidget;
class ListView;
class PrintSurface;

// Each takes its controls by pointer and acts on them directly; none keeps
// state between calls. A null control does nothing.

// Selects the whole text of a line edit, editable combo box or plain text edit
// and gives it the focus; a control that cannot take the focus is left as it is.
void FocusSelectAll(QWidget* control);

// The typed character to keep (its code, as typed): Backspace (8) and "0" to
// "9" always, "." (46) and "," (44) when decimals are allowed; any other code
// beeps and gives 0, which discards it.
int KeyPressNumeric(int keyCode, bool decimalsAllowed);
// Installs that rule on a number field: refused characters beep and never reach
// the field. Keys that type no character (arrows, Delete, Tab, Enter, Escape,
// Ctrl shortcuts) go on to the field and the window untouched.
void InstallKeyPressNumeric(QLineEdit* box, bool decimalsAllowed);

// Null (an invalid QVariant, bound as SQL NULL) when the control's text is
// empty, else the text exactly as typed. Line edits, combo boxes, labels
// (their caption) and plain/rich text edits.
QVariant NullIfEmpty(const QWidget* control);
// The empty text for a Null value; any other value, an empty one included,
// unchanged.
QVariant NullToEmpty(const QVariant& value);

// Searches the list's cells in column `column` (1 = the item's own text, n =
// sub-item n - 1) for the first whose beginning equals `text` without regard
// to case. -1 for an empty text (nothing done). Each matching row gets
// `selectValue` as its selected state; with stopAtFirst the first match is
// scrolled into view, the list gets the focus and its index (1-based) is the
// result. 0 when nothing matched or the search ran to the end.
int FindInList(ListView* list, const QString& text, int column, bool selectValue = true,
               bool stopAtFirst = true);

// The remembered texts of an editable drop-down list, in table Combos under
// list number `list` (ListaMarcaModelo ... ListaMecanicos). Action 1 fills the
// list; 2 remembers the box's text (empty: nothing; over 200 characters: the
// warning; already remembered: only the focus); 3 forgets every row of the list
// with exactly the box's text and empties `text`. After a fill, an add or a
// delete the list is refilled in text order, the box shows `text` and gets the
// focus with its text selected; when the list has no row the box keeps its
// text. Texts reach SQL as bound values and are compared exactly (case and
// accents count). Qt's own inline completer of the box is removed, so only
// ComboAutoComplete completes. Other actions do nothing.
void ComboTexts(QComboBox* box, int list, int action, QString& text);
void ComboTexts(QComboBox* box, int list, int action, const QString& text = QString());

// Empties, for each flag that is true, that kind of control of the window:
// line and text edits, labels (not the members of the caption array
// "Rotulos", nor unnamed labels), combo-box items, combo-box texts (editable
// ones), radio buttons, check boxes. List views, buttons and tabs are left.
void ClearControls(QWidget* window, bool textBoxes, bool labels, bool comboLists, bool comboTexts,
                   bool optionButtons, bool checkBoxes);

// While AutoCompleteAtivo is on: completes the box's typed text with the first
// item that begins with it (without regard to case) and selects the part not
// typed. A change that shortens the text (Backspace, Delete) is not completed
// again, so a shorter text can be typed. Call it from the box's change handler,
// or install it once (on editTextChanged; Qt's own completer is removed).
void ComboAutoComplete(QComboBox* box);
void InstallComboAutoComplete(QComboBox* box);

// The masks of typed fields: 1 date "dd/mm/yyyy", 2 phone "(dd) dddd-dddd",
// 4 model years "yyyy/yyyy" (each adds its separators as the text reaches
// them, caret after them); 3 money, a numeric text becomes "###,##0.00".
// Other modes do nothing.
inline constexpr int MaskData = 1;
inline constexpr int MaskFone = 2;
inline constexpr int MaskValor = 3;
inline constexpr int MaskAnoModelo = 4;
void MaskInput(QLineEdit* box, int mode);
// Applies the mask by itself: modes 1, 2 and 4 on every change of the text
// (also when the program sets it), mode 3 when the box loses the focus.
void InstallMaskInput(QLineEdit* box, int mode);

// Checks a line edit: kind 1 a valid date (dd/mm/yyyy), 3 a number, 5 not
// empty. On failure shows `message` (exclamation icon), selects and focuses the
// box and returns false. Other kinds, or a control that is not a line edit,
// give false without a message.
inline constexpr int CheckData = 1;
inline constexpr int CheckNumero = 3;
inline constexpr int CheckPreenchido = 5;
bool ValidateField(QWidget* box, const QString& message, int kind);

// ---- Formatting, alignment and lookup ---------------------------------------
// Units of measure (Pecas.UM): 0 UNIDADE, 1 QUILOS, 2 LITROS, 3 GALÃO, 4 PACOTE.
// Naming form: the unit's name ("" for another unit). Quantity form: the
// quantity "##,##0.000" when it has thousandths, else "00" for units 0, 3, 4 and
// "##,##0.000" for 1, 2; "" for another unit, a Null/empty or non-numeric
// quantity. A text quantity is read in the Brazilian notation ("2,5").
QString FormatQtyByUnit(const QVariant& quantity, int unit, bool naming = false);
// FormatQtyByUnit of a number as ASCII into `out` (room for 32 characters),
// with no string made: the length written, or -1 for a value beyond the
// direct path (FormatQtyByUnit then gives the text).
int WriteQtyByUnit(double quantity, int unit, char* out);

// Date bounds for a condition, bound as parameters: the caller writes
// "Data = " + r.sql (mode 1) or "Data BETWEEN " + r.sql (modes 3 to 5) and
// binds r.values in order. Values are ISO texts as the data file stores
// dates; a whole day runs from the bare day to PtBr::toDbDayEnd, so that the
// other forms a day is read in (bare, or a time joined by "T") fall in it:
//   1  sql "?"        first date 00:00:00
//   3  sql "? AND ?"  first date .. first date T99:99:99 (the whole day)
//   4  sql "? AND ?"  first date .. second date 00:00:00 (date-only columns)
//   5  sql "? AND ?"  first date .. second date T99:99:99 (both days whole)
// A text that is not a date binds Null (the condition matches no row). Any
// other mode gives an empty sql and no values.
struct SqlDateBounds {
    QString sql;
    QVariantList values;
    bool isEmpty() const { return sql.isEmpty(); }
};
SqlDateBounds SqlDateRange(const QString& firstDate, int mode,
                           const QString& secondDate = QString());

// Fixed-width alignment: the text cut to its first `width` characters, or
// padded with spaces to exactly `width`: PadLeft right-aligns (spaces in
// front), PadRight left-aligns, PadCentre alternates front and back, the first
// in front. A width of 0 or less gives "".
QString PadLeft(const QString& text, int width);
QString PadRight(const QString& text, int width);
QString PadCentre(const QString& text, int width);

// Wraps a text at `width` characters: each line ends after the last space of
// its first `width` characters (the space kept); a run of `width` characters
// without a space is broken at the width. The last rest is the last line.
QStringList PrintWrapped(const QString& text, int width);
// Prints those lines on the surface: the first from its current position, the
// next ones at its left edge, each with a line end.
void PrintWrapped(const QString& text, int width, PrintSurface& out);

// "SELECT <column> FROM <table> WHERE <condition>" on BancoDados() with the
// values bound to the condition's "?" in order; the first column of the first
// row, or Null (an invalid QVariant; toString() gives "") when there is no row,
// the value is Null or the statement fails. A condition may end in ORDER BY
// ("CodPeca = ? ORDER BY Codigo DESC": the newest row answers). The column,
// table and condition are the program's own texts, never typed ones.
QVariant DLookup(const QString& column, const QString& table, const QString& condition,
                 const QVariantList& values = {});
QVariant DLookup(Database& db, const QString& column, const QString& table,
                 const QString& condition, const QVariantList& values = {});

// Tax numbers: formatting (strip false) 11 characters as ddd.ddd.ddd-dd and 14
// as dd.ddd.ddd/dddd-dd, any other length "" ; stripping removes ".", "-" and
// "/". An empty number gives Null in both modes.
QVariant FormatDocNumber(const QString& number, bool strip);

// amount x percentage / 100 in "###,##0.00"; the percentage is taken to the
// nearest thousandth.
QString PercentOf(double amount, double percentage);

// ---- Tax numbers, amount in words, record information, placement -----------
// The verdict texts of the checks (only the digits of the number count).
inline const QString CpfValido = QStringLiteral("CPF Válido");
inline const QString CnpjValido = QStringLiteral("CNPJ válido");
QString CheckCPF(const QString& number);
QString CheckCNPJ(const QString& number);

// The amount in Portuguese words, "Um Mil Duzentos e Trinta e Quatro reais e
// Cinquenta e Seis centavos", exact to the centavo. The amount is a number or a
// text in the Brazilian notation ("1.234,56"). "" for Null, a text that is not
// a number, 0 or less, more than 9.999.999,99, or less than half a centavo.
// With `money` false the unit words (real, reais, de, centavo, centavos) are
// left out.
QString AmountInWords(const QVariant& amount, bool money = true);

// The record information box (information icon, title NomeEmpresa): kind 0 a
// client by code, 1 a vehicle by code (a numeric key) or by plate, 2 a part by
// code with its prices and, when stock-controlled, its minimum and current
// stock. A key that finds nothing (or is not numeric where a code is wanted)
// shows nothing. Other kinds do nothing.
inline constexpr int InfoCliente = 0;
inline constexpr int InfoVeiculo = 1;
inline constexpr int InfoPeca = 2;
void ShowInfo(int kind, const QString& key);

// Places a window: mode 1 centred on the screen; any other mode inside the main
// window frmMDI, centred, then raised by its toolbar Toolbar1 and 200 twips
// (the result may be negative and is applied as it is). An MDI child moves its
// sub-window.
void CentreForm(QWidget* window, int mode);

// Waits until the clock's whole second plus `seconds` is reached, letting the
// event loop run meanwhile (1: until the next second). 0 or less returns at once.
void WaitSeconds(int seconds);
