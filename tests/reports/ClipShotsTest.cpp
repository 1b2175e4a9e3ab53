// Pictures of the finance lists, the order windows and the real message and
// input boxes at the screen's size over the generated ten-year workshop, for a
// person to look at whether every code, text and title shows whole. Made on
// request, on a 1366x768 X screen (with a window manager, such as openbox
// started first in the same display, for the boxes' title bars and frames):
//   VELUTRA_PICTURES=1 WORKSHOP_DB=build/bench-data/workshop-s1-seed1.db
//   SHOTS_DIR=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1366x768x24"
//     tests/test_reports --gtest_filter='*ClipShots*'
// (one command line; the workshop made by ./scripts/bench.sh or by
// velutra_bench --generate-only).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/frmOSAbre.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "reports/TenYearFixture.h"
#include "shell/StartUp.h"
#include "shell/frmMDI.h"
#include "support/OperatorSteps.h"
#include "support/ScriptedDialogs.h"
#include "support/Shots.h"
#include "support/TempProgramFolder.h"

namespace {

// Makes pictures of the generated workshop's windows for a person to judge, with no assertions on
// their content. open triggers a main window menu item, waits 100 ms and returns the form it
// looked up by name, or null when that form did not open. shot saves the whole screen under a name
// into the "/tmp/shots-clip" folder through shotInto. Each test starts with
// MAKES_PICTURES_ON_REQUEST and ends by closing what it opened, so every window pictured starts
// fresh.
class ClipShots : public TenYearWorkshop {
  protected:
    void shot(const QString& name) { shotInto(name, QStringLiteral("/tmp/shots-clip")); }
    Form* open(const char* item, const char* form) {
        main_->item(QString::fromLatin1(item))->trigger();
        QTest::qWait(100);
        return Forms::find(QString::fromLatin1(form));
    }
};

}  // namespace

TEST_F(ClipShots, FinanceListsOfTenYears) {
    MAKES_PICTURES_ON_REQUEST();
    Form* contas = open("itmMoviContasPR", "frmMoviContasPR");
    ASSERT_NE(contas, nullptr);
    // A period as wide as the generated ten years, so the list holds the longest codes and texts
    // the data has.
    contas->findChild<QDateEdit*>(QStringLiteral("txtDataInicio"))->setDate(QDate(2015, 1, 1));
    contas->findChild<QDateEdit*>(QStringLiteral("txtDataFim"))->setDate(QDate(2025, 12, 31));
    contas->findChild<QPushButton*>(QStringLiteral("btnPreenche"))->click();
    shot("contas-receber.png");
    auto* tabs = contas->findChild<QTabWidget*>(QStringLiteral("tabContas"));
    // Index 1 is the second tab; "Preenche" is pressed again after the switch, before that tab's
    // picture.
    tabs->setCurrentIndex(1);
    contas->findChild<QPushButton*>(QStringLiteral("btnPreenche"))->click();
    shot("contas-pagar.png");
    Forms::discardAll();
    Form* conta = open("itmMoviClientePendente", "frmMoviFiadosConta");
    ASSERT_NE(conta, nullptr);
    shot("contas-cliente.png");
    // Forty presses of "Próximo" before the second picture, to show a later page of the client's
    // account.
    for (int i = 0; i < 40; ++i)
        conta->findChild<QPushButton*>(QStringLiteral("btnProximo"))->click();
    shot("contas-cliente-40.png");
}

TEST_F(ClipShots, OrderWindows) {
    MAKES_PICTURES_ON_REQUEST();
    Database& db = BancoDados();
    // Long values written into vehicle 1 and part 1, so the pictures show whether the fields and
    // lists clip them.
    db.exec(
        QStringLiteral("UPDATE Veiculos SET MarcaModelo = 'HONDA CIVIC EXL 2.0 16V FLEXONE "
                       "AUTOMATICO COM TETO SOLAR E RODAS ARO 17', Ano = '2012/2013' "
                       "WHERE Codigo = 1"));
    db.exec(
        QStringLiteral("UPDATE Pecas SET Nome = 'PASTILHA DE FREIO DIANTEIRA' WHERE Codigo = 1"));
    auto* abre = qobject_cast<frmOSAbre*>(open("itmOSAbrir", "frmOSAbre"));
    ASSERT_NE(abre, nullptr);
    abre->findChild<QLineEdit*>(QStringLiteral("txtCodVeiculo"))->setText(QStringLiteral("1"));
    // setText raises no focus event, so each LostFocus handler is called directly to run the
    // lookup the operator's Tab would run.
    abre->txtCodVeiculo_LostFocus();
    abre->findChild<QLineEdit*>(QStringLiteral("txtCodPeca"))->setText(QStringLiteral("1"));
    abre->txtCodPeca_LostFocus();
    // The quantity is typed with a decimal comma, as the operator types it.
    abre->findChild<QLineEdit*>(QStringLiteral("txtQuantidade"))->setText(QStringLiteral("1,5"));
    abre->btnItemAdd_Click();
    // The part is typed again after the add, so the picture shows both the added line and a filled
    // entry.
    abre->findChild<QLineEdit*>(QStringLiteral("txtCodPeca"))->setText(QStringLiteral("1"));
    abre->txtCodPeca_LostFocus();
    shot("os-abre.png");
    Forms::discardAll();

    abre = qobject_cast<frmOSAbre*>(open("itmOSAbrir", "frmOSAbre"));
    // A plate that matches no vehicle; the lookup opens the quick registration window, which the
    // next lines require.
    abre->findChild<QLineEdit*>(QStringLiteral("txtCodVeiculo"))
        ->setText(QStringLiteral("ZZZ9999"));
    abre->txtCodVeiculo_LostFocus();
    QTest::qWait(100);
    Form* fast = Forms::find(QStringLiteral("frmCadaFast"));
    ASSERT_NE(fast, nullptr);
    auto* marca = fast->findChild<QComboBox*>(QStringLiteral("cboMarca"));
    marca->setEditText(QStringLiteral("HONDA CIVIC EXL"));
    FocusSelectAll(marca);
    shot("cada-fast.png");
    Forms::discardAll();

    auto* altera = qobject_cast<frmOSAltera*>(open("itmOSAltera", "frmOSAltera"));
    // When the alteration window does not open, its picture is skipped rather than failing the
    // test.
    if (altera) {
        altera->findChild<QLineEdit*>(QStringLiteral("txtCodOS"))->setText(QStringLiteral("50000"));
        altera->txtCodOS_LostFocus();
        altera->findChild<QLineEdit*>(QStringLiteral("txtCodPeca"))->setText(QStringLiteral("1"));
        altera->txtCodPeca_LostFocus();
        shot("os-altera.png");
        Forms::discardAll();
    }

    // The mode and record are set before show, because the query window reads these globals as it
    // opens.
    ModoAbertura = ModoVerOS;
    CodRegistro = 50000;
    Form* consulta = Forms::show(QStringLiteral("frmOSConsulta"));
    ASSERT_NE(consulta, nullptr);
    shot("os-consulta.png");
    qobject_cast<frmOSConsulta*>(consulta)->btnFechar_Click();
    shot("os-fecha.png");
    Forms::discardAll();
}

TEST_F(ClipShots, MessageAndInputBoxes) {
    MAKES_PICTURES_ON_REQUEST();
    // The real boxes block in their own event loops, so each picture is scheduled on a timer
    // before the call that shows its box.
    setDialogs(nullptr);  // the real boxes
    const auto grabAndClose = [this](const QString& name) {
        // The timer fires inside the box's modal loop; closing the box there lets the blocking
        // call return so the next one can run.
        QTimer::singleShot(300, [this, name] {
            shot(name);
            if (QWidget* box = QApplication::activeModalWidget()) {
                const QPixmap pm = box->grab();
                pm.save(Shots::dir(QStringLiteral("/tmp/shots-clip")) + "/box-" + name);
                box->close();
            }
        });
    };
    grabAndClose("msgbox-short.png");
    MsgBox(QStringLiteral("Data Inválida"), MsgButtons::OK, MsgIcon::Exclamation);
    grabAndClose("msgbox-question.png");
    MsgBox(QStringLiteral("Excluir o Registro Selecionado"), MsgButtons::YesNoDefaultNo,
           MsgIcon::Question);
    grabAndClose("inputbox.png");
    InputBox(QStringLiteral("Digite o Número do Cheque"), QStringLiteral("Cadastro do Cheque Pré"),
             QStringLiteral("000123"));
    // The scripted answers are put back so later code does not block on a real box.
    setDialogs(&boxes_);
}
