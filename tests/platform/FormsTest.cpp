// The window registry and the window base: one instance per window, load once,
// close forgets, control() loads without showing, the MDI frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Forms.h"

namespace {

struct Counters {
    int loads = 0;
    int unloads = 0;
    int activates = 0;
    bool refuseClose = false;
};
Counters counters;

}  // namespace

class frmTesteRegistro : public Form {
    Q_OBJECT
  public:
    frmTesteRegistro() {
        auto* lay = new QVBoxLayout(this);
        txtCodigo = new QLineEdit(this);
        txtCodigo->setObjectName("txtCodigo");
        btnVoltar = new QPushButton("Voltar", this);
        btnVoltar->setObjectName("btnVoltar");
        lay->addWidget(txtCodigo);
        lay->addWidget(btnVoltar);
        connect(btnVoltar, &QPushButton::clicked, this, [this] { unload(); });
        setCancelButton(btnVoltar);
    }
    void Form_Load() override {
        ++counters.loads;
        setWindowTitle("Oficina - [Teste]");
        txtCodigo->setText("carregado");
    }
    void Form_QueryUnload(bool& cancel) override { cancel = counters.refuseClose; }
    void Form_Unload(bool&) override { ++counters.unloads; }
    void Form_Activate() override { ++counters.activates; }

    QLineEdit* txtCodigo;
    QPushButton* btnVoltar;
};
VELUTRA_REGISTER_FORM(frmTesteRegistro)

// A window whose load reaches its own control through the registry: it must
// find itself, not build a second instance.
class frmTesteProprio : public Form {
    Q_OBJECT
  public:
    frmTesteProprio() {
        auto* t = new QLineEdit(this);
        t->setObjectName("txtNome");
    }
    void Form_Load() override {
        ++loads;
        Forms::control<QLineEdit>("frmTesteProprio", "txtNome")->setText("x");
    }
    static inline int loads = 0;
};
VELUTRA_REGISTER_FORM(frmTesteProprio)

class FormsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        counters = Counters();
        Forms::setMdiArea(nullptr);
    }
    void TearDown() override {
        Forms::discardAll();
        Forms::setMdiArea(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void flushDeletes() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(FormsTest, RegistersUnderTheClassNameAndHouseLook) {
    EXPECT_TRUE(Forms::isRegistered("frmTesteRegistro"));
    EXPECT_EQ(Forms::nameOf<frmTesteRegistro>(), "frmTesteRegistro");
    auto* f = Forms::get<frmTesteRegistro>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->formName(), "frmTesteRegistro");
    EXPECT_EQ(f->objectName(), "frmTesteRegistro");
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(255, 224, 192));
    EXPECT_EQ(f->font().family(), "Courier New");
    EXPECT_DOUBLE_EQ(f->font().pointSizeF(), 8.25);
}

TEST_F(FormsTest, LoadRunsOnceWhileTheWindowIsOpen) {
    Form* a = Forms::get("frmTesteRegistro");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(counters.loads, 1);
    EXPECT_FALSE(a->isVisible());  // get loads, it does not show
    auto* b = Forms::get<frmTesteRegistro>();
    EXPECT_EQ(a, b);
    // Opening twice only brings it forward; what the load did stays, and so
    // does what the operator changed since.
    b->txtCodigo->setText("digitado");
    EXPECT_EQ(Forms::show("frmTesteRegistro"), a);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(Forms::show<frmTesteRegistro>(), a);
    EXPECT_EQ(counters.loads, 1);
    EXPECT_EQ(b->txtCodigo->text(), "digitado");
    EXPECT_TRUE(Forms::isOpen("frmTesteRegistro"));
    EXPECT_EQ(Forms::find("frmTesteRegistro"), a);
    EXPECT_EQ(Forms::openForms().size(), 1);
}

TEST_F(FormsTest, ClosingForgetsAndTheNextOpeningLoadsAFreshWindow) {
    QPointer<frmTesteRegistro> a = Forms::show<frmTesteRegistro>();
    ASSERT_TRUE(a);
    a->txtCodigo->setText("digitado");
    QSignalSpy unloaded(a.data(), &Form::unloaded);
    EXPECT_TRUE(a->close());
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_EQ(counters.unloads, 1);
    // Forgotten at once, even before the object itself goes.
    EXPECT_FALSE(Forms::isOpen("frmTesteRegistro"));
    EXPECT_EQ(Forms::find("frmTesteRegistro"), nullptr);
    auto* b = Forms::get<frmTesteRegistro>();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a.data());
    EXPECT_EQ(counters.loads, 2);
    EXPECT_EQ(b->txtCodigo->text(), "carregado");  // the closed window's contents are lost
    flushDeletes();
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(Forms::find<frmTesteRegistro>(), b);
}

TEST_F(FormsTest, EscapePressesTheCancelButton) {
    QPointer<frmTesteRegistro> f = Forms::show<frmTesteRegistro>();
    ASSERT_TRUE(f);
    QSignalSpy clicked(f->btnVoltar, &QPushButton::clicked);
    QTest::keyClick(f->txtCodigo, Qt::Key_Escape);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(Forms::isOpen("frmTesteRegistro"));
}

TEST_F(FormsTest, AnUnloadHookCanRefuseTheClose) {
    auto* f = Forms::show<frmTesteRegistro>();
    counters.refuseClose = true;
    EXPECT_FALSE(f->unload());
    EXPECT_TRUE(Forms::isOpen("frmTesteRegistro"));
    EXPECT_FALSE(Forms::closeAll());
    EXPECT_EQ(counters.unloads, 0);  // the query refused before the unload ran
    counters.refuseClose = false;
    EXPECT_TRUE(Forms::closeAll());
    EXPECT_FALSE(Forms::isOpen("frmTesteRegistro"));
}

TEST_F(FormsTest, WritingIntoAControlOfAClosedWindowLoadsItWithoutShowingIt) {
    auto* txt = Forms::control<QLineEdit>("frmTesteRegistro", "txtCodigo");
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(counters.loads, 1);
    txt->setText("0042");
    Form* f = Forms::find("frmTesteRegistro");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isVisible());
    // The later show finds what was written; no second load.
    Forms::show(f);
    EXPECT_EQ(counters.loads, 1);
    EXPECT_EQ(f->control<QLineEdit>("txtCodigo")->text(), "0042");
    EXPECT_EQ(Forms::control<QLineEdit>(f, "naoExiste"), nullptr);
    EXPECT_EQ(Forms::control<QPushButton>("frmTesteRegistro", "txtCodigo"), nullptr);
}

TEST_F(FormsTest, AWindowNotBuiltInGivesNullEverywhere) {
    EXPECT_FALSE(Forms::isRegistered("frmNaoExiste"));
    EXPECT_EQ(Forms::get("frmNaoExiste"), nullptr);
    EXPECT_EQ(Forms::show("frmNaoExiste"), nullptr);
    EXPECT_EQ(Forms::control<QLineEdit>("frmNaoExiste", "txtCodigo"), nullptr);
    EXPECT_FALSE(Forms::isOpen("frmNaoExiste"));
}

TEST_F(FormsTest, ALoadThatReachesItsOwnControlsFindsItself) {
    frmTesteProprio::loads = 0;
    Form* f = Forms::get("frmTesteProprio");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(frmTesteProprio::loads, 1);
    EXPECT_EQ(Forms::openForms().size(), 1);
    EXPECT_EQ(f->control<QLineEdit>("txtNome")->text(), "x");
}

TEST_F(FormsTest, InsideTheMdiAreaTheFrameCarriesTheCaptionAndClosesWithTheWindow) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    Forms::setMdiArea(&area);

    QPointer<frmTesteRegistro> f = Forms::show<frmTesteRegistro>();
    ASSERT_TRUE(f);
    QPointer<QMdiSubWindow> sub = f->subWindow();
    ASSERT_TRUE(sub);
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(sub->windowTitle(), "Oficina - [Teste]");
    EXPECT_TRUE(sub->isVisible());
    EXPECT_GE(counters.activates, 1);

    // A second opening brings the same frame forward.
    EXPECT_EQ(Forms::show("frmTesteRegistro"), f.data());
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(counters.loads, 1);

    // The frame's close box closes the window through its hooks.
    EXPECT_TRUE(sub->close());
    EXPECT_EQ(counters.unloads, 1);
    EXPECT_FALSE(Forms::isOpen("frmTesteRegistro"));
    flushDeletes();
    EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());

    // Reopening builds a new frame; the window's own close takes the frame too.
    f = Forms::show<frmTesteRegistro>();
    ASSERT_TRUE(f);
    sub = f->subWindow();
    EXPECT_EQ(counters.loads, 2);
    f->btnVoltar->click();
    flushDeletes();
    EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());

    // A refused close keeps window and frame.
    f = Forms::show<frmTesteRegistro>();
    sub = f->subWindow();
    counters.refuseClose = true;
    EXPECT_FALSE(sub->close());
    flushDeletes();
    EXPECT_TRUE(sub);
    EXPECT_TRUE(Forms::isOpen("frmTesteRegistro"));
    counters.refuseClose = false;
}

// A window that gives itself a size while it is built keeps it in the MDI
// area (the frame would otherwise shrink it to its layout's smallest size),
// within the area.
class frmTesteTamanho : public Form {
    Q_OBJECT
  public:
    frmTesteTamanho() {
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(new QLineEdit(this));
        resize(640, 420);
    }
};
VELUTRA_REGISTER_FORM(frmTesteTamanho)

TEST_F(FormsTest, InsideTheMdiAreaAWindowKeepsTheSizeItGaveItself) {
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    Forms::setMdiArea(&area);
    auto* f = Forms::show<frmTesteTamanho>();
    ASSERT_TRUE(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->size(), QSize(640, 420));
    f->unload();
    flushDeletes();

    area.resize(500, 300);
    QCoreApplication::processEvents();
    f = Forms::show<frmTesteTamanho>();
    QCoreApplication::processEvents();
    EXPECT_LE(f->subWindow()->width(), area.viewport()->width());
    EXPECT_LE(f->subWindow()->height(), area.viewport()->height());
}

// A small window with a long title, as the report selection dialogs are.
class frmTesteTitulo : public Form {
    Q_OBJECT
  public:
    frmTesteTitulo() {
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(new QLineEdit(this));
        resize(300, 120);
    }
    void Form_Load() override {
        setWindowTitle(QStringLiteral("OFICINA MECÂNICA DO BAIRRO - [Relatório de Ordens de Serviços]"));
    }
};
VELUTRA_REGISTER_FORM(frmTesteTitulo)

// The frame's title bar shows the title whole (it was cut at the width the
// window gave itself, "…[Relatório de Ord…"), within the area.
TEST_F(FormsTest, InsideTheMdiAreaAWindowIsWideEnoughForItsTitle) {
    QMdiArea area;
    area.resize(1200, 700);
    area.show();
    Forms::setMdiArea(&area);
    auto* f = Forms::show<frmTesteTitulo>();
    ASSERT_TRUE(f);
    QCoreApplication::processEvents();
    const int room = titleRoom(f->windowTitle());
    ASSERT_GT(room, 300);
    EXPECT_GE(f->subWindow()->width(), room);
    EXPECT_EQ(f->height(), 120);
    f->unload();
    flushDeletes();

    area.resize(room - 100, 400);
    QCoreApplication::processEvents();
    f = Forms::show<frmTesteTitulo>();
    QCoreApplication::processEvents();
    EXPECT_LE(f->subWindow()->width(), area.viewport()->width());
}

#include "FormsTest.moc"
