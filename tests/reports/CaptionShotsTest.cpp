// Pictures of a workshop made by hand, in the real main window at the
// screen's size: the report selection dialogs with their whole titles, and the
// real question that offers a payment's reversal with its amount on one line.
// For a person to look at, not assertions; made on request. On a 1366x768 X
// screen:
//   VELUTRA_PICTURES=1 SHOTS_DIR=/tmp/shots QT_QPA_PLATFORM=xcb
//   xvfb-run -s "-screen 0 1366x768x24" tests/test_reports --gtest_filter='*CaptionShots*'
// (one command line).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

#include "common/Modulo.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "shell/frmMDI.h"
#include "support/NewDataFile.h"
#include "support/OperatorSteps.h"
#include "support/ScriptedDialogs.h"
#include "support/Shots.h"
#include "support/TempProgramFolder.h"

namespace {

const QString kShots = QStringLiteral("/tmp/shots-captions");

class CaptionShots : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(openNewDataFile(home_, QStringLiteral("AUTO MECÂNICA SÃO JORGE")));
        if (!BancoDados().hasTable(QStringLiteral("Senha"))) CreateSenhaTable(BancoDados());
        ASSERT_TRUE(BancoDados().exec(
            "INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (1, 'ADM', 'x', 1)"));
        CodOperador = 1;
        ASSERT_TRUE(WriteIni("Config", "ExibeAviso", "N"));
        main_ = std::make_unique<frmMDI>();
        main_->MDIForm_Load();
        main_->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        main_->show();
        QTest::qWait(200);
    }
    void TearDown() override {
        setDialogs(&boxes_);
        Forms::discardAll();
        main_.reset();
        resetProgramValues();
    }
    // The whole screen, as the operator sees it.
    void shot(const QString& name) {
        QTest::qWait(300);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(Shots::dir(kShots) +
                                                                         "/" + name));
    }
    Form* open(const char* item, const char* form) {
        main_->item(QString::fromLatin1(item))->trigger();
        QTest::qWait(100);
        return Forms::find(QString::fromLatin1(form));
    }

    TempProgramFolder home_;
    ScriptedDialogs boxes_;
    std::unique_ptr<frmMDI> main_;
};

}  // namespace

TEST_F(CaptionShots, SelectionDialogs) {
    MAKES_PICTURES_ON_REQUEST();
    const struct {
        const char* item;
        const char* form;
        const char* file;
    } dialogs[] = {
        {"itmRelaOrdensServicos", "frmRelaSelecaoOS", "selecao-os.png"},
        {"itmRelaCheques", "frmRelaSelecaoCheques", "selecao-cheques.png"},
        {"itmRelaContasPagarReceber", "frmRelaSelecaoContasPR", "selecao-contas.png"},
        {"itmRelaPecaServVendidos", "frmRelaSelecaoPecas", "selecao-pecas.png"},
        {"itmRelaNotaEntradaUmFornecedor", "frmRelaSelecaoNotasEntradas", "selecao-notas.png"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.form);
        ASSERT_NE(open(d.item, d.form), nullptr);
        shot(QString::fromLatin1(d.file));
        Forms::discardAll();
    }
}

// A cheque cleared into the cash book, then "P" again: the real box asks
// whether its money leaves the book.
TEST_F(CaptionShots, TheReversalQuestion) {
    MAKES_PICTURES_ON_REQUEST();
    const qint64 cheque = BancoDados().insert(
        "Cheques", {{"CodOs", 0},
                    {"Data", PtBr::toDbDate(QDate::currentDate())},
                    {"Banco", "BANCO DO BRASIL"},
                    {"Conta", "1234-5"},
                    {"Numero", "000101"},
                    {"Valor", 438.0},
                    {"Vencimento", PtBr::toDbDate(QDate::currentDate())},
                    {"Pago", 0}});
    Form* f = open("itmMoviCheques", "frmMoviCheques");
    ASSERT_NE(f, nullptr);
    auto* list = f->findChild<ListView*>(QStringLiteral("Lista"));
    boxes_.answer(MsgResult::Yes);  // into the cash book
    clickRowAndPress(list, cheque, 3);
    ASSERT_EQ(BancoDados().scalar("SELECT COUNT(*) FROM Caixa").toInt(), 1);

    setDialogs(nullptr);  // the real box
    QTimer::singleShot(500, [this] {
        shot(QStringLiteral("estorno.png"));
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->grab().save(Shots::dir(kShots) + "/estorno-box.png");
            box->close();  // No: the money stays
        }
    });
    QTest::keyClick(list, Qt::Key_P);
    setDialogs(&boxes_);
}
