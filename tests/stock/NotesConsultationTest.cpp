// The entry-notes consultation on a real data file: the period and situation
// search, a note's items, the "P" key with a date and with Cancel, the
// observations, the deletion of a note with its items (its stock rows and
// costs stay), a new note, and the reduced form the report window opens.
#include <QComboBox>
#include <functional>
#include <QDateEdit>
#include <QHeaderView>
#include <QVBoxLayout>

#include "StockWindowFixture.h"
#include "ledgers/StockLedger.h"
#include "platform/PtBr.h"
#include "stock/EntryNotes.h"
#include "stock/frmMoviEntradaPecaConsulta.h"

// Stands for the report window: its list with one selected note row.
class NotesReportStandIn : public Form {
    Q_OBJECT
  public:
    NotesReportStandIn() {
        auto* l = new ListView(this);
        l->setObjectName("Lista");
        l->addColumn("Código");
        (new QVBoxLayout(this))->addWidget(l);
    }
};

namespace {

class NotesConsultation : public StockWindowFixture {
  protected:
    void SetUp() override {
        StockWindowFixture::SetUp();
        casa = supplier("CASA DAS PEÇAS");
        auto_ = supplier("AUTO CENTER");
        sumido = supplier("SUMIDO");
        filtro = part("FILTRO", 0, 10.0, true);
        addOpeningStock(db(), filtro, 1.0);
        const QDate today = QDate::currentDate();
        n1 = note(casa, today.addDays(-40), 2000, 1500);          // before the default period
        n2 = note(casa, PtBr::addMonths(today, -1), 1000, 1000);  // its first day
        n3 = note(auto_, today, 3000, 250);                       // its last day
        n4 = note(sumido, today, 1000, 100);
        ASSERT_TRUE(db().exec("DELETE FROM Fornecedores WHERE Codigo = ?", {sumido}));
        EntryNotes::setPaid(db(), n2, true, today.addDays(-3));
    }
    qint64 note(qint64 forn, const QDate& d, qint64 qtyMilli, qint64 unitCents) {
        const auto r = EntryNotes::save(
            db(), forn, d,
            {{filtro, "P", qtyMilli, "FILTRO", unitCents}, {0, "A", 1000, "FRETE", 500}},
            QVariant());
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        return r.codigo;
    }
    ListView* list(QWidget* w) { return ctl<ListView>(w, "Lista"); }
    ListView* items(QWidget* w) { return ctl<ListView>(w, "lstPecas"); }
    void select(QWidget* w, qint64 code) {
        ListView* l = list(w);
        for (int i = 1; i <= l->count(); ++i)
            if (l->text(i) == PtBr::code(code)) {
                l->setSelectedIndex(i);
                QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  l->visualRect(l->model()->index(i - 1, 0)).center());
                return;
            }
        ADD_FAILURE() << "no row " << code;
    }
    void keyP(QWidget* w) {
        list(w)->setFocus();
        QTest::keyClick(list(w), Qt::Key_P, Qt::ShiftModifier);
    }

    qint64 casa = 0, auto_ = 0, sumido = 0, filtro = 0;
    qint64 n1 = 0, n2 = 0, n3 = 0, n4 = 0;
};

TEST_F(NotesConsultation, ThePeriodAndTheSituationChooseTheNotes) {
    auto* w = open<frmMoviEntradaPecaConsulta>();
    EXPECT_EQ(w->windowTitle(), "OFICINA TESTE - [Consulta Notas de Entrada]");
    EXPECT_EQ(text(w, "cboOS"), "Todas");
    // Both days of the period count; a note whose supplier is gone is left out.
    EXPECT_EQ(column(list(w), 0), QStringList({PtBr::code(n2), PtBr::code(n3)}));
    EXPECT_EQ(list(w)->row(1),
              QStringList({PtBr::code(n2), "CASA DAS PEÇAS",
                           PtBr::date(PtBr::addMonths(QDate::currentDate(), -1)), "15,00", "Sim",
                           PtBr::date(QDate::currentDate().addDays(-3)), ""}));
    EXPECT_EQ(list(w)->row(2).mid(3, 3), QStringList({"12,50", "Não", ""}));
    // Changing the dates alone changes nothing until the list is asked for.
    ctl<QDateEdit>(w, "txtDataInicio")->setDate(QDate::currentDate().addDays(-60));
    EXPECT_EQ(list(w)->count(), 2);
    click(w, "btnTodos");
    EXPECT_EQ(column(list(w), 0), QStringList({PtBr::code(n1), PtBr::code(n2), PtBr::code(n3)}));
    auto* situation = ctl<QComboBox>(w, "cboOS");
    situation->setCurrentIndex(0);
    emit situation->activated(0);
    EXPECT_EQ(column(list(w), 0), QStringList({PtBr::code(n2)}));
    situation->setCurrentIndex(1);
    emit situation->activated(1);
    EXPECT_EQ(column(list(w), 0), QStringList({PtBr::code(n1), PtBr::code(n3)}));
    // A period without notes: an empty list and no message.
    ctl<QDateEdit>(w, "txtDataInicio")->setDate(QDate(2001, 1, 1));
    ctl<QDateEdit>(w, "txtDataFim")->setDate(QDate(2001, 1, 31));
    click(w, "btnTodos");
    EXPECT_EQ(list(w)->count(), 0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(NotesConsultation, AClickShowsTheNotesItemsAndAHeaderClickSorts) {
    auto* w = open<frmMoviEntradaPecaConsulta>();
    select(w, n3);
    ASSERT_EQ(items(w)->count(), 2);
    EXPECT_EQ(items(w)->row(1),
              QStringList({PtBr::code(filtro), "P", "03", "FILTRO", "2,50", "7,50"}));
    EXPECT_EQ(items(w)->row(2), QStringList({"0000", "A", "01", "FRETE", "5,00", "5,00"}));
    EXPECT_GT(items(w)->tag(1).toLongLong(), 0);
    QHeaderView* h = list(w)->header();
    const auto clickHeader = [&](int col) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
    };
    clickHeader(1);  // supplier, ascending
    EXPECT_EQ(column(list(w), 1), QStringList({"AUTO CENTER", "CASA DAS PEÇAS"}));
    clickHeader(1);
    EXPECT_EQ(column(list(w), 1), QStringList({"CASA DAS PEÇAS", "AUTO CENTER"}));
}

TEST_F(NotesConsultation, ThePKeyMarksPaidWithADateAndCancelChangesNothing) {
    auto* w = open<frmMoviEntradaPecaConsulta>();
    // Unpaid, and Cancel in the date box: nothing changes.
    select(w, n3);
    boxes.answerInput("");
    keyP(w);
    EXPECT_EQ(boxes.last().text, "Digite a Data do Pagamento");
    EXPECT_EQ(boxes.last().defaultText, PtBr::date(QDate::currentDate()));
    EXPECT_EQ(EntryNotes::isPaid(db(), n3), false);
    EXPECT_TRUE(db().scalar("SELECT DataPagto FROM NotasEntradas WHERE Codigo = ?", {n3}).isNull());
    // An impossible date is refused and changes nothing.
    boxes.answerInput("31/02/2026").answer(MsgResult::OK);
    keyP(w);
    EXPECT_EQ(boxes.last().text, "Data Inválida");
    EXPECT_EQ(EntryNotes::isPaid(db(), n3), false);
    // A date marks it paid on that day.
    boxes.answerInput("05/03/2026");
    keyP(w);
    EXPECT_EQ(EntryNotes::isPaid(db(), n3), true);
    EXPECT_EQ(db().scalar("SELECT DataPagto FROM NotasEntradas WHERE Codigo = ?", {n3}).toString(),
              "2026-03-05 00:00:00");
    const int i = list(w)->selectedIndex();
    EXPECT_EQ(list(w)->text(i), PtBr::code(n3));
    EXPECT_EQ(list(w)->row(i).mid(4, 2), QStringList({"Sim", "05/03/2026"}));
    // "P" on a paid note unmarks it without a question.
    const int before = boxes.count();
    keyP(w);
    EXPECT_EQ(boxes.count(), before);
    EXPECT_EQ(EntryNotes::isPaid(db(), n3), false);
    EXPECT_TRUE(db().scalar("SELECT DataPagto FROM NotasEntradas WHERE Codigo = ?", {n3}).isNull());
    EXPECT_TRUE(boxes.allAnswered());
}

// "P" on a note clicked on its supplier acts on that note and leaves it
// selected, whatever its answer: the list does not go on to search its
// suppliers for a "P" (after Cancel in the date box it took the next "P" to
// another supplier's note).
TEST_F(NotesConsultation, ThePKeyOnANoteClickedOnItsSupplierKeepsThatNote) {
    const qint64 pneus = supplier("PNEUS DO BRASIL");
    const qint64 n5 = note(pneus, QDate::currentDate(), 1000, 100);
    auto* w = open<frmMoviEntradaPecaConsulta>();
    ASSERT_GT(listRowOf(list(w), n5), 0);
    const auto selected = [&] { return list(w)->text(list(w)->selectedIndex()); };
    boxes.answerInput("");  // Cancel: nothing changes
    clickRowAndPress(list(w), n3, 1, Qt::Key_P);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(selected(), PtBr::code(n3));
    // The next "P" asks for the same note's date and marks it.
    boxes.answerInput("05/03/2026");
    QTest::keyClick(list(w), Qt::Key_P);
    EXPECT_EQ(EntryNotes::isPaid(db(), n3), true);
    EXPECT_EQ(EntryNotes::isPaid(db(), n5), false);
    EXPECT_EQ(selected(), PtBr::code(n3));
    // And the next unmarks it (a paid note is unmarked without a box).
    QTest::keyClick(list(w), Qt::Key_P);
    EXPECT_EQ(EntryNotes::isPaid(db(), n3), false);
    EXPECT_EQ(EntryNotes::isPaid(db(), n5), false);
    EXPECT_EQ(selected(), PtBr::code(n3));
    EXPECT_TRUE(boxes.allAnswered());
}

TEST_F(NotesConsultation, ObservationsAreStoredInCapitalsAndNeverEmptied) {
    auto* w = open<frmMoviEntradaPecaConsulta>();
    select(w, n2);
    boxes.answerInput("pagar até sexta");
    click(w, "btnOBS");
    EXPECT_EQ(boxes.last().text, "Digite Observações");
    EXPECT_EQ(db().scalar("SELECT Observacoes FROM NotasEntradas WHERE Codigo = ?", {n2}),
              "PAGAR ATÉ SEXTA");
    select(w, n2);
    boxes.answerInput("");
    click(w, "btnOBS");
    EXPECT_EQ(boxes.last().defaultText, "PAGAR ATÉ SEXTA");
    EXPECT_EQ(db().scalar("SELECT Observacoes FROM NotasEntradas WHERE Codigo = ?", {n2}),
              "PAGAR ATÉ SEXTA");
    boxes.answerInput(QString(201, 'X')).answer(MsgResult::OK);
    click(w, "btnOBS");
    EXPECT_EQ(boxes.last().text, "O Campo ultrapassou o limite máximo de caracteres (200)");
    EXPECT_EQ(db().scalar("SELECT Observacoes FROM NotasEntradas WHERE Codigo = ?", {n2}),
              "PAGAR ATÉ SEXTA");
}

// A paid mark or an observation that the data file refuses is said with its
// reason; the note stays as it was. So is a note deleted meanwhile.
TEST_F(NotesConsultation, AMarkOrAnObservationNotWrittenIsSaid) {
    auto* w = open<frmMoviEntradaPecaConsulta>();
    ASSERT_TRUE(db().exec("CREATE TRIGGER t BEFORE UPDATE ON NotasEntradas "
                          "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    struct Case {
        const char* name;
        qint64 note;
        std::function<void()> act;
        QString message;
    };
    const Case cases[] = {
        {"mark paid", n3,
         [&] {
             boxes.answerInput("05/03/2026").answer(MsgResult::OK);
             keyP(w);
         },
         "Não foi possível gravar o pagamento da Nota de Entrada " + PtBr::code(n3) +
             ". Nada foi gravado."},
        {"unmark", n2,
         [&] {
             boxes.answer(MsgResult::OK);
             keyP(w);
         },
         "Não foi possível gravar o pagamento da Nota de Entrada " + PtBr::code(n2) +
             ". Nada foi gravado."},
        {"observation", n2,
         [&] {
             boxes.answerInput("pagar até sexta").answer(MsgResult::OK);
             click(w, "btnOBS");
         },
         "Não foi possível gravar as observações da Nota de Entrada " + PtBr::code(n2) +
             ". Nada foi gravado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = db().rows("SELECT * FROM NotasEntradas WHERE Codigo = ?", {c.note});
        select(w, c.note);
        c.act();
        EXPECT_TRUE(boxes.last().text.startsWith(c.message + "\r")) << boxes.last().text.toStdString();
        EXPECT_TRUE(boxes.last().text.contains("disco cheio"));
        EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
        EXPECT_EQ(db().rows("SELECT * FROM NotasEntradas WHERE Codigo = ?", {c.note}), before);
        EXPECT_TRUE(boxes.allAnswered());
    }
    // A note deleted by another window since the list was filled.
    ASSERT_TRUE(db().exec("DROP TRIGGER t"));
    select(w, n3);
    ASSERT_TRUE(db().exec("DELETE FROM NotasEntradas WHERE Codigo = ?", {n3}));
    boxes.answer(MsgResult::OK);
    keyP(w);
    EXPECT_EQ(boxes.last().text, "Não foi possível ler a Nota de Entrada " + PtBr::code(n3) +
                                     ".\rA nota não está mais no arquivo de dados.");
    EXPECT_TRUE(boxes.allAnswered());
}

TEST_F(NotesConsultation, DeletingANoteTakesItsItemsAndLeavesStockAndCosts) {
    auto* w = open<frmMoviEntradaPecaConsulta>();
    const QStringList stock = ledger(filtro);
    const double cost =
        db().scalar("SELECT ValorCusto FROM Pecas WHERE Codigo = ?", {filtro}).toDouble();
    select(w, n3);
    boxes.answer(MsgResult::No);
    click(w, "btnExcluir");
    EXPECT_EQ(boxes.last().text, "Excluir o Registro Selecionado");
    EXPECT_EQ(count("NotasEntradas"), 4);
    boxes.answer(MsgResult::Yes);
    click(w, "btnExcluir");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM NotasEntradas WHERE Codigo = ?", {n3}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM NotasPecas WHERE CodNota = ?", {n3}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM NotasPecas").toInt(), 6);
    EXPECT_EQ(ledger(filtro), stock);
    EXPECT_EQ(db().scalar("SELECT ValorCusto FROM Pecas WHERE Codigo = ?", {filtro}).toDouble(),
              cost);
    EXPECT_EQ(column(list(w), 0), QStringList({PtBr::code(n2)}));
    EXPECT_EQ(items(w)->count(), 0);

    // A clerk is refused in the handler, before any question.
    CodOperador = 2;
    select(w, n2);
    boxes.clear();
    boxes.answer(MsgResult::OK);
    click(w, "btnExcluir");
    EXPECT_EQ(boxes.texts(), QStringList({"Somente o administrador pode excluir estes registros"}));
    EXPECT_EQ(count("NotasEntradas"), 3);
}

TEST_F(NotesConsultation, NewNoteOpensTheEntryNoteWindow) {
    auto* w = open<frmMoviEntradaPecaConsulta>();
    click(w, "btnNovo");
    EXPECT_FALSE(Forms::isOpen("frmMoviEntradaPecaConsulta"));
    EXPECT_TRUE(Forms::isOpen("frmMoviEntradaPeca"));
    EXPECT_EQ(ModoAbertura, ModoNormal);
}

TEST_F(NotesConsultation, OpenedFromTheReportItShowsThatNoteOnly) {
    Forms::registerForm("frmRelatorio", [] { return new NotesReportStandIn; });
    auto* report = Forms::get("frmRelatorio");
    ListView* rl = report->findChild<ListView*>("Lista");
    rl->addRow({PtBr::code(n3)});
    rl->setSelectedIndex(1);
    auto* w = open<frmMoviEntradaPecaConsulta>(ModoRelaNotasFornecedor);
    EXPECT_EQ(list(w)->selectedIndex(), 2);
    EXPECT_FALSE(list(w)->isEnabled());
    EXPECT_EQ(items(w)->count(), 2);
    for (const char* hidden : {"btnExcluir", "btnTodos", "btnNovo", "txtDataInicio", "txtDataFim",
                               "cboOS", "Rotulos_0", "Rotulos_1", "Rotulos_2"})
        EXPECT_FALSE(ctl(w, hidden)->isVisible()) << hidden;
    EXPECT_TRUE(ctl(w, "btnOBS")->isVisible());
    Forms::discardAll();

    // A note dated before the default period still shows its items.
    report = Forms::get("frmRelatorio");
    rl = report->findChild<ListView*>("Lista");
    rl->addRow({PtBr::code(n1)});
    rl->setSelectedIndex(1);
    w = open<frmMoviEntradaPecaConsulta>(ModoRelaNotasFornecedor);
    EXPECT_EQ(items(w)->count(), 2);
    EXPECT_EQ(items(w)->text(1, 2), "02");
}

}  // namespace

#include "NotesConsultationTest.moc"
