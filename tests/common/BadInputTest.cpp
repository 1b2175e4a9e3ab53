// Every shared procedure is total: whatever an operator can type or a file can
// hold (empty, blanks, over-long, not a number, negative, apostrophes and
// wildcards, control characters, huge or odd numbers) gives the procedure's
// own result or its message. Nothing crashes, loops, reaches SQL as text or
// changes data it was not asked to change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/ListView.h"
#include "platform/PrintRecorder.h"
#include "platform/PtBr.h"
#include "support/NewDataFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

// Built once on first call and shared by every test in this file; each test loops over the whole
// list, so an input added here is checked against every procedure at once. The 400-nine text
// stands for a huge number, and the 5000- and 100000-character texts push the length limits,
// truncation and wrapping.
const QStringList& nastyTexts() {
    static const QStringList texts = {
        QString(""),
        QString(" "),
        QString("   \t "),
        QString("abc"),
        QString("-5"),
        QString("-0,01"),
        QString("0"),
        QString("1e308"),
        QString("NaN"),
        QString("inf"),
        QString("12abc"),
        QString("1.2.3,4,5"),
        QString(",,"),
        QString("-"),
        QString("'"),
        QString("''"),
        QString("' OR 'A'='A"),
        QString("1; DROP TABLE Combos; --"),
        QString("%"),
        QString("_"),
        QString("*"),
        QString("[A-Z]"),
        QString("\""),
        QString("\r\n"),
        QString(QChar(0)),
        QString("ÇÃO ação"),
        QString("31/02/2025"),
        QString("99/99/9999"),
        QString("7/1/2025"),
        QString(400, QChar('9')),
        QString(5000, QChar('A')),
        QString(100000, QChar('W')),
        QString("529.982.247-25"),
        QString("11.222.333/0001-81"),
    };
    return texts;
}

// Keeps SCOPED_TRACE output readable: a 100000-character text is shown as its first 40 characters
// followed by "…(100000)", while texts of 40 characters or fewer are shown whole.
std::string show(const QString& t) {
    return (t.size() > 40 ? t.left(40) + QStringLiteral("…(%1)").arg(t.size()) : t).toStdString();
}

// Each test gets a fresh data file in a temporary program folder holding one client, vehicle,
// part, stock row and combo text, so the count checks start from 1. ScriptedDialogs records every
// message box, and a test compares boxes.count() or allAnswered() to catch a box nobody expected.
class BadInput : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(openNewDataFile(home, "Oficina Teste"));
        // The client name holds an apostrophe, so a lookup that pasted text into SQL instead of
        // binding it would be exercised by real data.
        const qint64 client = BancoDados().insert("Clientes", {{"Nome", "ANA D'AVILA"}});
        BancoDados().insert("Veiculos", {{"CodCliente", client}, {"Placas", "ABC1234"}});
        const qint64 part = BancoDados().insert("Pecas", {{"Nome", "FILTRO"}, {"UM", 0}});
        BancoDados().insert("Estoque", {{"CodPeca", part}, {"Estoque", 2.0}});
        BancoDados().insert("Combos", {{"Codigo", ListaMarcaModelo}, {"Texto", "VW GOL"}});
    }
    void TearDown() override { resetProgramValues(); }

    // The table name is spliced into the SQL text; it is only called here with literal table
    // names, never with a typed text.
    qint64 count(const char* table) {
        return BancoDados()
            .scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table))
            .toLongLong();
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
};

}  // namespace

TEST_F(BadInput, FormattingProceduresGiveTheirOwnResults) {
    for (const QString& t : nastyTexts()) {
        SCOPED_TRACE(show(t));
        // Units and modes include out-of-range values such as -1 and 9, which must still give a
        // well-formed result.
        for (int unit : {-1, 0, 1, 3, 9}) {
            const QString q = FormatQtyByUnit(t, unit);
            // Either nothing or a number in the Brazilian form.
            if (!q.isEmpty()) {
                EXPECT_TRUE(PtBr::isNumeric(q)) << q.left(60).toStdString();
            }
        }
        for (int mode : {-1, 0, 1, 2, 3, 4, 5, 6}) {
            // When the text is not a valid date, every bound in the returned range must be null
            // rather than a half-parsed date.
            const SqlDateBounds r = SqlDateRange(t, mode, t);
            for (const QVariant& v : r.values)
                if (!PtBr::isDate(t)) {
                    EXPECT_TRUE(v.isNull());
                }
        }
        // The padded length is exactly max(width, 0), so padding also cuts: 5000 A's at width 7
        // gives 7 characters, and width -5 gives the empty text.
        for (int width : {-5, 0, 1, 2, 7, 96, 32767}) {
            const qsizetype want = std::max(width, 0);
            EXPECT_EQ(PadLeft(t, width).size(), want);
            EXPECT_EQ(PadRight(t, width).size(), want);
            EXPECT_EQ(PadCentre(t, width).size(), want);
        }
        // Joining the wrapped lines must give back the input exactly; line lengths are bounded
        // only for a positive width, since width 0 or -1 sets no limit to test.
        for (int width : {-1, 0, 1, 2, 10, 96}) {
            const QStringList lines = PrintWrapped(t, width);
            EXPECT_EQ(lines.join(QString()), t);  // nothing lost, nothing added
            if (width > 0) {
                for (const QString& line : lines) EXPECT_LE(line.size(), width);
            }
        }
        for (bool strip : {false, true}) {
            const QVariant d = FormatDocNumber(t, strip);
            EXPECT_EQ(d.isNull(), t.isEmpty());
        }
        // Only these fixed messages may come back; the CNPJ check accepts two spellings of the
        // invalid message.
        const QString cpf = CheckCPF(t);
        EXPECT_TRUE(cpf == CpfValido || cpf == "CPF Inválido" ||
                    cpf == "É Necessário um CPF com 11 Dígitos");
        const QString cnpj = CheckCNPJ(t);
        EXPECT_TRUE(cnpj == CnpjValido || cnpj == "CNPJ Inválido" || cnpj == "CNPJ inválido" ||
                    cnpj == "É obrigatório o CNPJ com 14 dígitos");
        // Words are expected to be empty when the text does not parse or lies outside (0,
        // 9999999.99].
        const auto amount = PtBr::parseNumber(t);
        if (!amount || *amount <= 0 || *amount > 9999999.99) {
            EXPECT_EQ(AmountInWords(t), "");
        }
    }
    PrintRecorder out;
    PrintWrapped(QString(100000, QChar('W')), 96, out);
    EXPECT_EQ(out.texts().size(), 100000 / 96 + 1);

    // Infinities, NaN, the largest double and the smallest subnormal must still give a text that
    // reads as a Brazilian number.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double a : {0.0, -1.0, 1e308, -1e308, inf, -inf, nan, 5e-324})
        for (double p : {0.0, -10.0, 99.999, 1e308, inf, nan}) {
            const QString r = PercentOf(a, p);
            EXPECT_TRUE(PtBr::isNumeric(r)) << a << " " << p << " " << r.left(40).toStdString();
        }
    // Negative, zero, under a cent (0.004), above 9999999.99 and non-finite amounts all give no
    // words.
    for (double a : {-1.0, 0.0, 0.004, 1e308, inf, -inf, nan, 10000000.0})
        EXPECT_EQ(AmountInWords(a), "") << a;
    // Only returning without crashing is checked here; the result is discarded.
    for (const QVariant& q : {QVariant(nan), QVariant(inf), QVariant(1e308), QVariant(-2.0)})
        (void)FormatQtyByUnit(q, 0);
    // None of the formatting procedures above may raise a message box.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(BadInput, LookupsBindTheTypedTextAndChangeNothing) {
    for (const QString& t : nastyTexts()) {
        SCOPED_TRACE(show(t));
        // Every kind, including the out-of-range -1, is called with each nasty key, and no box may
        // appear for any of them.
        for (int kind : {-1, 0, 1, 2, 3}) ShowInfo(kind, t);
        // No client is named exactly any of the nasty texts, so a hit here would mean the text
        // changed the query instead of being bound as a value.
        EXPECT_FALSE(DLookup("Nome", "Clientes", "Nome = ?", {t}).isValid());
        // A hit is tolerated only for "%", which LIKE treats as matching any plate, for "*", and
        // for the real plate; any other hit fails.
        EXPECT_FALSE(DLookup("Codigo", "Veiculos", "Placas LIKE ?", {t}).isValid() && t != "%" &&
                     t != "*" && t != "ABC1234");
    }
    // Only the codes and plate that exist show a box; nasty keys show none.
    EXPECT_EQ(boxes.count(), 0);
    // After texts such as "1; DROP TABLE Combos; --", every table still holds its single fixture
    // row and Combos still exists.
    EXPECT_EQ(count("Clientes"), 1);
    EXPECT_EQ(count("Veiculos"), 1);
    EXPECT_EQ(count("Combos"), 1);
    EXPECT_TRUE(BancoDados().hasTable("Combos"));
}

TEST_F(BadInput, SettingsKeepWhatIsWrittenOrRefuseIt) {
    for (const QString& t : nastyTexts()) {
        SCOPED_TRACE(show(t));
        bool ok = false;
        // Encoding may refuse a text by leaving ok false; when it accepts, the result must pass
        // Base64Check (the empty text is exempt) and decode back to the same text.
        const QString encoded = EncodeSetting(t, &ok);
        if (ok) {
            EXPECT_TRUE(Base64Check(encoded) || t.isEmpty());
            EXPECT_EQ(DecodeSetting(encoded), t);
        }
        // A written value reads back as it was (up to the 189 characters an
        // encoded value keeps), or the write is refused and the key keeps its
        // old value.
        ASSERT_TRUE(WriteIni("Config", "Nome", "ANTES"));
        // The key was reset to ANTES just above, so a refused write can be told apart from an
        // accepted one by reading that value back.
        if (WriteIni("Config", "Nome", t)) {
            const QString read = ReadIni("Config", "Nome");
            // The read value is a prefix of what was written and keeps at least min(length, 189)
            // characters: 5000 A's read back as at least 189 A's, while "abc" must read back
            // whole.
            EXPECT_TRUE(t.startsWith(read));
            EXPECT_GE(read.size(), std::min<qsizetype>(t.size(), 189));
        } else {
            EXPECT_EQ(ReadIni("Config", "Nome"), "ANTES");
        }
        // Texts with line breaks, NUL or quotes written unencoded to FileDB must leave the
        // neighbouring NotaPeca key in the same section untouched.
        ASSERT_TRUE(WriteIni("Config", "NotaPeca", "000123", false));
        WriteIni("Config", "FileDB", t, false);
        EXPECT_EQ(ReadIni("Config", "NotaPeca", false), "000123");
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(BadInput, FieldProceduresOnRealWidgets) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* txt = new QLineEdit(&window);
    txt->setObjectName("txtCampo");
    auto* cbo = new QComboBox(&window);
    cbo->setObjectName("cboMarca");
    cbo->setEditable(true);
    auto* lbl = new QLabel(&window);
    lbl->setObjectName("lblCodigo");
    auto* list = new ListView(&window);
    list->setObjectName("Lista");
    list->addColumn("Código", 800);
    list->addColumn("Nome", 2000);
    list->addRow({"0001", "ANA D'AVILA"});
    list->addRow({"0002", "100% ALCOOL"});
    // The casts give the initializer list a single element type so the four different widget types
    // can be iterated together.
    for (QWidget* w : {static_cast<QWidget*>(txt), static_cast<QWidget*>(cbo),
                       static_cast<QWidget*>(lbl), static_cast<QWidget*>(list)})
        layout->addWidget(w);
    window.show();
    // The window is shown and made active so the procedures that move focus or select text act as
    // they do on a real form.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    AutoCompleteAtivo = true;
    ComboTexts(cbo, ListaMarcaModelo, 1);

    for (const QString& t : nastyTexts()) {
        SCOPED_TRACE(show(t));
        for (int mode : {-1, 0, 1, 2, 3, 4, 5}) {
            txt->setText(t);
            MaskInput(txt, mode);
        }
        for (int kind : {-1, 0, 1, 2, 3, 4, 5, 6}) {
            txt->setText(t);
            // Only kinds 1, 3 and 5 can pass, respectively for a date, a number and any non-empty
            // text; every other kind returns false without a box, so an OK answer is queued only
            // when one of those three kinds fails.
            const bool passes = (kind == 1 && PtBr::isDate(t)) ||
                                (kind == 3 && PtBr::isNumeric(t)) || (kind == 5 && !t.isEmpty());
            if (!passes && (kind == 1 || kind == 3 || kind == 5)) boxes.answer(MsgResult::OK);
            EXPECT_EQ(ValidateField(txt, "Campo Inválido", kind), passes) << kind;
        }
        lbl->setText(t);
        EXPECT_EQ(NullIfEmpty(lbl).isNull(), t.isEmpty());
        for (int col : {-1, 0, 1, 2, 99}) {
            // An empty text gives -1; otherwise the result is 0 for no match or a row number from
            // 1 to the row count.
            const int r = FindInList(list, t, col);
            EXPECT_TRUE(t.isEmpty() ? r == -1 : r >= 0 && r <= list->count());
        }
        cbo->setEditText(t);
        ComboAutoComplete(cbo);
        // Remember and forget exactly the typed text; the other list and the
        // other texts stay.
        cbo->setEditText(t);
        // Texts over 200 characters are refused with a message box, so its OK is queued
        // beforehand.
        if (t.size() > 200) boxes.answer(MsgResult::OK);
        ComboTexts(cbo, ListaMecanicos, 2, cbo->currentText());
        // COLLATE BINARY counts only a row with exactly the typed text, so a case-folded or
        // accent-folded match would not satisfy the check.
        const qint64 stored =
            BancoDados()
                .scalar("SELECT count(*) FROM Combos WHERE Codigo = ? AND Texto = ? COLLATE BINARY",
                        {ListaMecanicos, t})
                .toLongLong();
        EXPECT_EQ(stored, (t.isEmpty() || t.size() > 200) ? 0 : 1);
        cbo->setEditText(t);
        // Deleting the same text must bring Combos back to the fixture row alone, so one
        // iteration's text never leaks into the next.
        ComboTexts(cbo, ListaMecanicos, 3, cbo->currentText());
        EXPECT_EQ(count("Combos"), 1);
        // Each queued answer must have been consumed, which proves each expected box actually
        // appeared.
        EXPECT_TRUE(boxes.allAnswered());
    }
    // Codes include control characters, DEL, 255 and values past the 16-bit range; each is either
    // swallowed as 0 or returned unchanged.
    for (int code : {-1, 0, 7, 13, 27, 65, 127, 255, 65535, 1 << 20}) {
        const int kept = KeyPressNumeric(code, true);
        EXPECT_TRUE(kept == 0 || kept == code);
    }
    // Out-of-range modes such as -1 and 99 must leave the window where it is without failing.
    for (int mode : {-1, 0, 1, 2, 99}) CentreForm(&window, mode);
}
