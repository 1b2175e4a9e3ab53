// The entry note window on a real data file: lines typed by the operator, the
// lookups and their refusals, the total as the sum of the lines, and saving a
// note with its lines, cost prices and stock rows in one transaction; a kill
// at any moment of the save leaves all of the note or none of it.
#include <QComboBox>

#include "StockWindowFixture.h"
#include "ledgers/StockLedger.h"
#include "platform/PtBr.h"
#include "stock/EntryNotes.h"
#include "stock/frmMoviEntradaPeca.h"
#include "support/ItemTyping.h"
#include "support/KillTrial.h"

namespace {

class EntryNote : public StockWindowFixture {
  protected:
    void SetUp() override {
        StockWindowFixture::SetUp();
        casa = supplier("CASA DAS PEÇAS");
        filtro = part("FILTRO DE ÓLEO", 0, 10.0, true, "FO77");
        oleo = part("ÓLEO 5W30", 2, 30.0, true);
        livre = part("PARAFUSO", 0, 1.0, false);
        servico = part("ALINHAMENTO", 0, 0.0, false, QString(), "S");
        addOpeningStock(db(), filtro, 4.0);
        addOpeningStock(db(), oleo, 1.5);
        addOpeningStock(db(), livre, 0.0);
        w = open<frmMoviEntradaPeca>();
    }

    void supplierCode(const QString& code) { typeAndLeave(w, "txtCodFornecedor", code); }
    // One line through the entry strip: code (looked up when left), quantity,
    // description (free lines), unit cost, then "Adicionar".
    void line(const QString& code, const QString& qty, const QString& desc, const QString& cost) {
        if (!code.isEmpty()) typeAndLeave(w, "txtCodPeca", code);
        typeAndLeave(w, "txtQuantidade", qty);
        if (!desc.isEmpty()) type(w, "txtDescricao", desc);
        if (!cost.isEmpty()) typeAndLeave(w, "txtValor", cost);
        click(w, "btnItemAdd");
    }
    ListView* list() { return ctl<ListView>(w, "Lista"); }

    frmMoviEntradaPeca* w = nullptr;
    qint64 casa = 0, filtro = 0, oleo = 0, livre = 0, servico = 0;
};

TEST_F(EntryNote, AThirtyLineNoteSavesExactlyItsRowsAndBalances) {
    EXPECT_EQ(w->windowTitle(), "OFICINA TESTE - [Entrada de Peças]");
    supplierCode(QString::number(casa));
    EXPECT_EQ(text(w, "txtCodFornecedor"), PtBr::code(casa));
    EXPECT_EQ(text(w, "lblNome"), "CASA DAS PEÇAS");

    // 25 further stock parts, each bought once at 2,35.
    QList<qint64> others;
    for (int i = 0; i < 25; ++i) others << part(QString("PEÇA %1").arg(i), 0, 2.0, true);

    line("FO77", "3", "", "12,50");  // by its external code; the cost rises
    EXPECT_EQ(list()->row(1),
              QStringList({PtBr::code(filtro), "P", "03", "FILTRO DE ÓLEO", "12,50", "37,50"}));
    line(QString::number(oleo), "2,5", "", "");  // the part's cost proposed: 30,00
    EXPECT_EQ(list()->row(2).mid(2), QStringList({"2,500", "ÓLEO 5W30", "30,00", "75,00"}));
    line(QString::number(filtro), "1", "", "12,50");  // the same part again
    line(QString::number(livre), "100", "", "0,07");  // no stock control
    line("", "2,5", "ARRUELAS", "1,333");             // a free line
    EXPECT_EQ(list()->row(5), QStringList({"0000", "A", "2,500", "ARRUELAS", "1,33", "3,33"}));
    for (qint64 p : others) line(QString::number(p), "1", "", "2,35");
    ASSERT_EQ(list()->count(), 30);
    EXPECT_EQ(text(w, "lblTotal"), "194,08");  // 37,50 + 75 + 12,50 + 7 + 3,33 + 25 x 2,35

    type(w, "txtObs", "ENTREGA PARCIAL");
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(w, "btnIncluir");
    ASSERT_TRUE(boxes.allAnswered());
    const qint64 nota = db().scalar("SELECT MAX(Codigo) FROM NotasEntradas").toLongLong();
    EXPECT_EQ(boxes.texts(), QStringList({"Confirma Inclusão", "Nota Nº " + PtBr::code(nota) +
                                                                   " incluída com sucesso"}));
    // The note: its supplier, today, the sum of its lines, unpaid.
    const auto n =
        db().rows("SELECT CodForn, Data, Valor, Observacoes, Pago, DataPagto FROM NotasEntradas");
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0][0].toLongLong(), casa);
    EXPECT_EQ(n[0][1].toString(), PtBr::toDbDate(QDate::currentDate()));
    EXPECT_EQ(PtBr::toCents(n[0][2].toDouble()), 19408);
    EXPECT_EQ(n[0][3].toString(), "ENTREGA PARCIAL");
    EXPECT_EQ(n[0][4].toInt(), 0);
    EXPECT_TRUE(n[0][5].isNull());
    // Its lines, in list order.
    const auto l = db().rows(
        "SELECT CodNota, CodPeca, Quantidade, Descricao, ValorUnit, PSA FROM NotasPecas "
        "ORDER BY Codigo");
    ASSERT_EQ(l.size(), 30u);
    EXPECT_EQ(l[1][1].toLongLong(), oleo);
    EXPECT_EQ(l[1][2].toDouble(), 2.5);
    EXPECT_EQ(l[4][1].toLongLong(), 0);
    EXPECT_EQ(l[4][4].toDouble(), 1.33);
    EXPECT_EQ(l[4][5].toString(), "A");
    // Cost prices: the new cost, also for the part without stock control.
    EXPECT_EQ(db().scalar("SELECT ValorCusto FROM Pecas WHERE Codigo = ?", {filtro}).toDouble(),
              12.5);
    EXPECT_EQ(db().scalar("SELECT ValorCusto FROM Pecas WHERE Codigo = ?", {livre}).toDouble(),
              0.07);
    // Stock rows: two for the part bought twice, the second counting on the
    // first; none for the part without stock control or the free line; one
    // for each other part, which had no row at all before.
    const QString entry = entryNoteText(nota);
    EXPECT_EQ(ledger(filtro),
              QStringList({"ENTRADA INICIAL|4|-|4", entry + "|3|-|7", entry + "|1|-|8"}));
    EXPECT_EQ(ledger(oleo), QStringList({"ENTRADA INICIAL|1.5|-|1.5", entry + "|2.5|-|4"}));
    EXPECT_EQ(ledger(livre), QStringList({"ENTRADA INICIAL|0|-|0"}));
    for (qint64 p : others) EXPECT_EQ(ledger(p), QStringList({entry + "|1|-|1"}));
    EXPECT_EQ(count("Estoque"), 3 + 3 + 25);

    // The window is ready for the next note.
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(text(w, "lblTotal"), "0,00");
    EXPECT_TRUE(text(w, "txtCodFornecedor").isEmpty());
    EXPECT_TRUE(text(w, "lblNome").isEmpty());
    EXPECT_TRUE(focusedSelected(w, "txtCodFornecedor"));
}

TEST_F(EntryNote, AQuantityTypedAfterAClickIntoTheBoxReplacesTheOne) {
    // The code typed, a click on the left of the quantity box's "1", then 3:
    // a line of 3, and 3 more in stock, not 31.
    supplierCode(QString::number(casa));
    typeCodeClickQuantity(w, QString::number(filtro), Qt::Key_3);
    if (HasFatalFailure()) return;
    click(w, "btnItemAdd");
    ASSERT_EQ(list()->count(), 1);
    EXPECT_EQ(list()->row(1).value(2), "03");
    EXPECT_EQ(text(w, "lblTotal"), "30,00");
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(w, "btnIncluir");
    const qint64 nota = db().scalar("SELECT MAX(Codigo) FROM NotasEntradas").toLongLong();
    EXPECT_EQ(ledger(filtro),
              QStringList({"ENTRADA INICIAL|4|-|4", entryNoteText(nota) + "|3|-|7"}));
}

TEST_F(EntryNote, TheTotalIsTheSumOfTheLinesWhateverTheButtonsDid) {
    supplierCode(QString::number(casa));
    line("", "3", "JUNTA", "10,00");
    line("", "1", "COLA", "5,50");
    EXPECT_EQ(text(w, "lblTotal"), "35,50");
    list()->setSelectedIndex(1);
    click(w, "btnItemRemove");
    EXPECT_EQ(text(w, "lblTotal"), "5,50");
    // "Limpar Campos" empties the fields and keeps the lines: the total stays
    // their sum, and so does the saved value.
    click(w, "btnCancelar");
    EXPECT_EQ(list()->count(), 1);
    EXPECT_EQ(text(w, "lblTotal"), "5,50");
    line("", "1", "LIXA", "5,00");
    EXPECT_EQ(text(w, "lblTotal"), "10,50");
    supplierCode(QString::number(casa));
    boxes.answer(MsgResult::Yes).answer(MsgResult::OK);
    click(w, "btnIncluir");
    EXPECT_EQ(PtBr::toCents(db().scalar("SELECT Valor FROM NotasEntradas").toDouble()), 1050);
    // "Limpar Lista" empties the list and the total.
    line("", "1", "LIXA", "5,00");
    click(w, "btnLimpa");
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(text(w, "lblTotal"), "0,00");
}

TEST_F(EntryNote, BadInputIsRefusedWithTheFieldSelectedAndNothingWritten) {
    const int notes = count("NotasEntradas"), stock = count("Estoque");
    struct Case {
        const char* code;
        const char* qty;
        QString desc;
        const char* cost;
        const char* message;
        const char* field;
    } cases[] = {
        {"", "ABC", "JUNTA", "1,00", "Quantidade Inválida", "txtQuantidade"},
        {"", "1,2,3", "JUNTA", "1,00", "Quantidade Inválida", "txtQuantidade"},
        {"", "1", "JUNTA", "1,2,3", "Valor Unitário Inválido", "txtValor"},
        {"", "1", "JUNTA", "", "Valor Unitário Inválido", "txtValor"},
        {"", "1", "", "1,00", "Descrição da Peça/Serviço Inválido", "txtDescricao"},
        {"", "1", QString(201, 'X'), "1,00", "Descrição da Peça/Serviço Inválido", "txtDescricao"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        boxes.clear();
        // Typed straight into the fields: letters reach them only this way,
        // the key filter drops them when typed.
        ctl<QLineEdit>(w, "txtQuantidade")->setText(c.qty);
        ctl<QComboBox>(w, "txtDescricao")->setEditText(c.desc);
        ctl<QLineEdit>(w, "txtValor")->setText(c.cost);
        boxes.answer(MsgResult::OK);
        click(w, "btnItemAdd");
        EXPECT_EQ(boxes.texts(), QStringList({c.message}));
        EXPECT_TRUE(focusedSelected(w, c.field));
        EXPECT_EQ(list()->count(), 0);
    }
    // A code the lookup refused cannot become a line: leaving the field asks
    // again, and the add refuses it too.
    boxes.clear();
    boxes.answer(MsgResult::OK);
    typeAndLeave(w, "txtCodPeca", "999");
    EXPECT_EQ(boxes.texts(), QStringList({"Código não Localizado"}));
    ctl<QLineEdit>(w, "txtQuantidade")->setText("1");
    ctl<QComboBox>(w, "txtDescricao")->setEditText("PECA QUALQUER");
    ctl<QLineEdit>(w, "txtValor")->setText("1,00");
    boxes.answer(MsgResult::OK).answer(MsgResult::OK);
    click(w, "btnItemAdd");
    EXPECT_EQ(boxes.texts(), QStringList({"Código não Localizado", "Código não Localizado",
                                          "Código não Localizado"}));
    EXPECT_TRUE(focusedSelected(w, "txtCodPeca"));
    EXPECT_EQ(list()->count(), 0);
    // A service is refused, and its code cannot become a line either.
    boxes.clear();
    boxes.answer(MsgResult::OK);
    typeAndLeave(w, "txtCodPeca", QString::number(servico));
    EXPECT_EQ(boxes.texts(), QStringList({"Somente peças podem ser adicionadas na lista"}));
    boxes.answer(MsgResult::OK).answer(MsgResult::OK);
    click(w, "btnItemAdd");
    EXPECT_EQ(list()->count(), 0);
    ctl<QLineEdit>(w, "txtCodPeca")->clear();
    for (const char* f : {"txtQuantidade", "txtValor"}) ctl<QLineEdit>(w, f)->clear();
    ctl<QComboBox>(w, "txtDescricao")->setEditText("");

    // Saving: no supplier, an unknown one, an empty list.
    boxes.clear();
    boxes.answer(MsgResult::OK);
    click(w, "btnIncluir");
    EXPECT_EQ(boxes.texts(), QStringList({"Código do Fornecedor Inválido"}));
    EXPECT_TRUE(focusedSelected(w, "txtCodFornecedor"));
    boxes.clear();
    boxes.answer(MsgResult::OK);
    supplierCode("777");
    EXPECT_EQ(boxes.texts(), QStringList({"Código do Fornecedor Não Localizado"}));
    EXPECT_TRUE(text(w, "lblNome").isEmpty());
    supplierCode(QString::number(casa));
    boxes.clear();
    boxes.answer(MsgResult::OK);
    click(w, "btnIncluir");
    EXPECT_EQ(boxes.texts(), QStringList({"Lista de Peças Vazia"}));
    EXPECT_TRUE(focusedSelected(w, "txtCodPeca"));
    // A No to the question writes nothing.
    line("", "1", "JUNTA", "1,00");
    boxes.clear();
    boxes.answer(MsgResult::No);
    click(w, "btnIncluir");
    EXPECT_EQ(boxes.texts(), QStringList({"Confirma Inclusão"}));
    EXPECT_EQ(count("NotasEntradas"), notes);
    EXPECT_EQ(count("NotasPecas"), 0);
    EXPECT_EQ(count("Estoque"), stock);
    EXPECT_EQ(list()->count(), 1);
}

TEST(EntryNoteSave, AFailedStepWritesNothingAtAll) {
    TempProgramFolder home;
    Database db("entry_note_rollback");
    ASSERT_TRUE(db.create(home.file("dados/dados.db")));
    CriarDB(db);
    const qint64 p = db.insert("Pecas", {{"Nome", "FILTRO"},
                                         {"PS", "P"},
                                         {"UM", 0},
                                         {"ValorCusto", 10.0},
                                         {"ControlaEstoque", -1}});
    // The ledger refuses its row halfway: the note, its lines and the cost
    // written before are all undone.
    ASSERT_TRUE(
        db.exec("CREATE TRIGGER no_stock BEFORE INSERT ON Estoque "
                "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    const EntryNotes::SaveResult r =
        EntryNotes::save(db, 1, QDate(2026, 3, 10),
                         {{p, "P", 2000, "FILTRO", 1250}, {0, "A", 1000, "X", 100}}, QVariant());
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains("disco cheio")) << r.error.toStdString();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM NotasEntradas").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM NotasPecas").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT ValorCusto FROM Pecas").toDouble(), 10.0);
    // A cost equal to the part's own is not rewritten.
    ASSERT_TRUE(db.exec("DROP TRIGGER no_stock"));
    ASSERT_TRUE(
        db.exec("CREATE TRIGGER no_cost BEFORE UPDATE ON Pecas "
                "BEGIN SELECT RAISE(ABORT, 'sem alteração'); END"));
    EXPECT_TRUE(
        EntryNotes::save(db, 1, QDate(2026, 3, 10), {{p, "P", 1000, "FILTRO", 1000}}, QVariant())
            .ok());
}

TEST(EntryNoteDelete, ANoteGoesWithItsLinesOrNotAtAll) {
    TempProgramFolder home;
    Database db("entry_note_delete");
    ASSERT_TRUE(db.create(home.file("dados/dados.db")));
    CriarDB(db);
    const auto saved =
        EntryNotes::save(db, 1, QDate(2026, 3, 10),
                         {{0, "A", 1000, "X", 100}, {0, "A", 2000, "Y", 200}}, QVariant());
    ASSERT_TRUE(saved.ok());
    // The lines cannot be deleted: the note stays too.
    ASSERT_TRUE(
        db.exec("CREATE TRIGGER keep_lines BEFORE DELETE ON NotasPecas "
                "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    EXPECT_FALSE(EntryNotes::remove(db, saved.codigo));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM NotasEntradas").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM NotasPecas").toInt(), 2);
    ASSERT_TRUE(db.exec("DROP TRIGGER keep_lines"));
    EXPECT_TRUE(EntryNotes::remove(db, saved.codigo));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM NotasEntradas").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM NotasPecas").toInt(), 0);
}

// ---- kill trials -------------------------------------------------------------------

std::vector<EntryNotes::Line> killLines() {
    std::vector<EntryNotes::Line> lines;
    for (int i = 0; i < 30; ++i)
        lines.push_back({i % 10 + 1, "P", 1000 + i, QStringLiteral("PEÇA"), 250 + i});
    lines.push_back({0, "A", 1000, QStringLiteral("AVULSO"), 100});
    return lines;
}

}  // namespace

VELUTRA_KILL_TRIAL_ACTION(saveEntryNote) {
    EntryNotes::save(db, 1, QDate(2026, 3, 10), killLines(), QStringLiteral("KILL"));
}

namespace {

TEST(EntryNoteKill, ANoteIsSavedWholeOrNotAtAll) {
    KillTrial::Options o;
    o.action = "saveEntryNote";
    o.setup = [](Database& db) {
        CriarDB(db);
        db.insert("Fornecedores", {{"Nome", "CASA"}});
        for (int i = 1; i <= 10; ++i) {
            db.insert("Pecas", {{"Nome", QString("P%1").arg(i)},
                                {"PS", "P"},
                                {"UM", 0},
                                {"ValorCusto", 1.0},
                                {"ControlaEstoque", i % 3 ? -1 : 0}});
            addOpeningStock(db, i, 5.0, QDate(2026, 1, 1));
        }
    };
    o.trials = 16;
    o.state = [](Database& db) {
        const int notes = db.scalar("SELECT COUNT(*) FROM NotasEntradas").toInt();
        const int lines = db.scalar("SELECT COUNT(*) FROM NotasPecas").toInt();
        const int stock = db.scalar("SELECT COUNT(*) FROM Estoque").toInt();
        const int costs = db.scalar("SELECT COUNT(*) FROM Pecas WHERE ValorCusto <> 1.0").toInt();
        if (notes == 0 && lines == 0 && stock == 10 && costs == 0) return KillTrial::None;
        // 30 part lines over parts 1..10, two in three with stock control.
        if (notes == 1 && lines == 31 && stock == 10 + 21 && costs == 10) return KillTrial::All;
        return KillTrial::Part;
    };
    const KillTrial::Report r = KillTrial::run(o);
    EXPECT_TRUE(r.ok()) << r.summary().toStdString();
}

}  // namespace

namespace {

// The largest numbers the fields take: a line's total is the exact product,
// and a line or note past what a note holds to the cent is refused at the
// quantity (ten digits of quantity times a cost of six wrapped the total
// round 64 bits and showed a wrong number).
TEST_F(EntryNote, LargeLinesGiveTheirExactTotalOrAreRefused) {
    line("", "99999", "PARAFUSOS", "99999,99");
    ASSERT_EQ(list()->count(), 1) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(list()->row(1).mid(2),
              QStringList({"99999", "PARAFUSOS", "99.999,99", "9.999.899.000,01"}));
    EXPECT_EQ(text(w, "lblTotal"), "9.999.899.000,01");

    const QString refusal = "Valor Total Inválido: a nota comporta no máximo 9.999.999.999,99";
    struct Case {
        const char *qty, *cost;
    };
    for (const Case& c : {Case{"9999999999", "999999,99"},  // wrapped before
                          Case{"2", "99999,99"}}) {         // the note past its limit
        SCOPED_TRACE(c.qty);
        boxes.answer(MsgResult::OK);
        line("", c.qty, "ARRUELAS", c.cost);
        ASSERT_TRUE(boxes.allAnswered());
        EXPECT_EQ(boxes.texts().last(), refusal);
        EXPECT_EQ(list()->count(), 1);
        EXPECT_EQ(text(w, "lblTotal"), "9.999.899.000,01");
        EXPECT_TRUE(focusedSelected(w, "txtQuantidade"));
    }
    EXPECT_EQ(EntryNotes::lineTotalCents(9'999'999'999'000, 99'999'999), 999'999'989'900'000'001);
}

}  // namespace
