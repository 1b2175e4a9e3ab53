// Pictures of windows in the main window on a 1366 x 768 screen, for a person
// to look at. Made on request:
//   VELUTRA_PICTURES=1 test_shell --gtest_filter='*WindowShots*'
// The PNGs go to $SHOTS_DIR (default /tmp/shots-shell).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "shell/MainWindowFixture.h"
#include "shell/frmMDI.h"
#include "shell/frmSenhaManut.h"
#include "support/ScriptedDialogs.h"
#include "support/Shots.h"
#include "support/TempProgramFolder.h"

namespace {

// Every test opens the main window with Personalizacao set to "2-2".
class WindowShots : public MainWindowFixture {
  protected:
    void SetUp() override { loadMainWindow("Personalizacao", "2-2"); }
};

}  // namespace

TEST_F(WindowShots, TheInvoiceWindowAndTheOrderWindowsAt1366x768) {
    MAKES_PICTURES_ON_REQUEST();
    const struct {
        const char* item;
        const char* file;
    } shots[] = {
        {"itmOSImprimirNota", "mdi-invoice.png"},
        {"itmOSAbrir", "mdi-order-open.png"},
        {"itmOSOrcaConsulta", "mdi-quote-query.png"},
        {"itmOSConsultar", "mdi-order-query.png"},
        {"itmCadaVeiculos", "mdi-vehicles.png"},
    };
    // Each picture shows the whole main window with a single window open. Earlier windows are
    // closed first, and events are processed after the trigger so the window is drawn.
    for (const auto& s : shots) {
        Forms::discardAll();
        QCoreApplication::processEvents();
        window->item(s.item)->trigger();
        QCoreApplication::processEvents();
        // The fallback is used as the folder for the pictures when no other is given.
        Shots::save(window.get(), s.file, QStringLiteral("/tmp/shots-shell"));
    }
}

// The logo window with a 240 x 90 logo chosen and saved; the operators window
// after an administrator's row and "Limpar"; each register after "Incluir"
// (no row drawn selected) and after a row is clicked.
TEST_F(WindowShots, LogoOperatorsAndRegistersAt1366x768) {
    MAKES_PICTURES_ON_REQUEST();
    const QString fallback = QStringLiteral("/tmp/shots-shell");
    // The schema is made in the program's data file so that the register windows have their
    // tables.
    CriarDB(BancoDados());
    Database& db = BancoDados();
    ASSERT_TRUE(WriteIni("Config", "PreencheCadastroAutomatico", "S"));
    // A second, non-administrator operator is added beside any row the schema made.
    ASSERT_TRUE(
        db.exec("INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (2, 'ANA', 'x', 0)"));
    // The vehicles below use client codes 1 and 2, which these clients get in the new, empty
    // table.
    for (const char* nome : {"ANA MARIA SOUZA", "BRUNO LIMA", "CARLOS PEREIRA"})
        db.insert("Clientes", {{"DataCadastro", "2024-03-05 00:00:00"},
                               {"Nome", nome},
                               {"Endereco", "RUA A"},
                               {"Numero", 10},
                               {"Estado", "SP"}});
    db.insert("Veiculos", {{"CodCliente", 1}, {"MarcaModelo", "VW GOL"}, {"Placas", "ABC1234"}});
    db.insert("Veiculos", {{"CodCliente", 2}, {"MarcaModelo", "FIAT UNO"}, {"Placas", "XYZ9876"}});
    db.insert("Fornecedores", {{"DataCadastro", "2024-01-10 00:00:00"}, {"Nome", "AUTO PEÇAS"}});
    db.insert("Fornecedores", {{"DataCadastro", "2024-01-10 00:00:00"}, {"Nome", "BETA PEÇAS"}});
    for (const char* nome : {"FILTRO DE ÓLEO", "VELA"})
        db.insert("Pecas", {{"Nome", nome},
                            {"MarcaModelo", "GOL"},
                            {"PS", "P"},
                            {"UM", 0},
                            {"ValorCusto", 1.0},
                            {"ValorVenda", 2.0},
                            {"ControlaEstoque", 0}});

    // A 240 x 90 logo: a frame and the workshop's name.
    QImage logo(240, 90, QImage::Format_RGB32);
    logo.fill(Qt::white);
    {
        QPainter p(&logo);
        p.setPen(QPen(Qt::darkBlue, 4));
        // The 4-pixel frame drawn from 2,2, 235 × 85 in size, stays inside the 240 × 90 picture.
        p.drawRect(2, 2, 235, 85);
        p.drawEllipse(QPoint(45, 45), 30, 30);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(26);
        f.setBold(true);
        p.setFont(f);
        // The name fills the 160 pixels to the right of the circle.
        p.drawText(QRect(80, 0, 160, 90), Qt::AlignCenter, QStringLiteral("OFICINA"));
    }
    const QString chosen = home.file("escolhido.bmp");
    ASSERT_TRUE(logo.save(chosen, "BMP"));
    window->item("itmConfigLogo")->trigger();
    Form* logoWindow = Forms::find(QStringLiteral("frmConfigLogo"));
    ASSERT_NE(logoWindow, nullptr);
    // The file answer is queued before the clicks, so the file dialog they open returns the chosen
    // picture.
    boxes.answerFile(chosen);
    QTest::mouseClick(logoWindow->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QTest::mouseClick(logoWindow->findChild<QPushButton*>("Command6"), Qt::LeftButton);
    Shots::save(window.get(), "mdi-logo.png", fallback);
    // The saved logo is copied next to the pictures so it can be looked at as well.
    QFile::copy(home.file("dados/logo.bmp"), Shots::dir(fallback) + "/logo-saved.bmp");
    Forms::discardAll();

    // The modal run is replaced by these steps: show the window, click row 0 column 1, take a
    // picture, press btnLimpar, take a picture.
    frmSenhaManut::setModalRunner([&](frmSenhaManut& w) {
        w.show();
        QCoreApplication::processEvents();
        ListView* list = w.Lista();
        const QRect r = list->visualRect(list->model()->index(0, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        Shots::save(&w, "operators-admin-clicked.png", fallback);
        QTest::mouseClick(w.findChild<QPushButton*>("btnLimpar"), Qt::LeftButton);
        Shots::save(&w, "operators-after-limpar.png", fallback);
    });
    frmSenhaManut::runModal();
    // The runner is cleared so that any later run of this window does not repeat these clicks.
    frmSenhaManut::setModalRunner({});

    const struct {
        const char* item;
        const char* form;
        const char* file;
        const char* field;
        const char* text;
    } registers[] = {
        {"itmCadaClie", "frmCadaCliente", "clients", "txtNome", "DANIEL"},
        {"itmCadaVeiculos", "frmCadaVeiculos", "vehicles", "txtCodCliente", "3"},
        {"itmCadaFornecedores", "frmCadaFornecedor", "suppliers", "txtNome", "GAMA"},
        {"itmCadaPecas", "frmCadaPecas", "parts", "txtNome", "PALHETA"},
    };
    // For each register: a picture when opened, one after clicking its second row, then a new
    // entry is typed and included, and a last picture is taken.
    for (const auto& r : registers) {
        Forms::discardAll();
        QCoreApplication::processEvents();
        window->item(r.item)->trigger();
        Form* f = Forms::find(QString::fromLatin1(r.form));
        ASSERT_NE(f, nullptr);
        Shots::save(window.get(), QStringLiteral("mdi-%1-open.png").arg(r.file), fallback);
        auto* list = f->findChild<ListView*>("Lista");
        // Row 1 exists in every register, since each table got at least two rows above.
        const QRect row = list->visualRect(list->model()->index(1, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        Shots::save(window.get(), QStringLiteral("mdi-%1-clicked.png").arg(r.file), fallback);
        QTest::mouseClick(f->findChild<QPushButton*>("btnCancelar"), Qt::LeftButton);
        auto* field = f->findChild<QLineEdit*>(QString::fromLatin1(r.field));
        // The main window is made active and the subwindow focused before the field, because a
        // line edit only takes focus in the active window.
        QApplication::setActiveWindow(window.get());
        f->subWindow()->setFocus();
        field->setFocus();
        field->setText(QString::fromLatin1(r.text));
        QTest::keyClick(field, Qt::Key_Return);
        // Extra fields are filled only where the form has them.
        if (auto* marca = f->findChild<QComboBox*>("cboMarca")) marca->setEditText("GOL");
        if (auto* e = f->findChild<QLineEdit*>("txtEndereco")) e->setText("RUA B");
        if (auto* e = f->findChild<QLineEdit*>("txtNumero")) e->setText("5");
        if (auto* e = f->findChild<QLineEdit*>("txtCusto")) e->setText("4,00");
        if (auto* e = f->findChild<QLineEdit*>("txtVenda")) e->setText("9,00");
        // Clearing the recorder leaves only the boxes raised by Incluir for the check below.
        boxes.clear();
        QTest::mouseClick(f->findChild<QPushButton*>("btnIncluir"), Qt::LeftButton);
        // Including must raise exactly one box, the confirmation.
        EXPECT_EQ(boxes.texts(), QStringList{"Confirma a Inclusão"}) << r.form;
        Shots::save(window.get(), QStringLiteral("mdi-%1-after-incluir.png").arg(r.file), fallback);
    }
}
