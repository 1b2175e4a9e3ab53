// Enter never lands on a button that deletes. In every registered window that
// holds one ("Excluir", "Excluir Último Reg.", an item's "Remover", the small
// buttons that forget a remembered text), Enter is pressed once in each field
// of every tab, with every other button disabled (as a closed order's
// "Adicionar", "Remover" and "Alterar" are, the worst case: nothing stops the
// walk before it): the focus must never rest on a deleting button, so the
// next Enter can never press it, and no box may ask to delete. The operators
// window, a dialog outside the registry, is walked the same way.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "shell/Operators.h"
#include "shell/StartUp.h"
#include "shell/frmSenhaManut.h"
#include "support/EnterWalk.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

namespace {

// A button that deletes, by what the operator reads on it: its caption
// ("Excluir …", "Remover") or its tip (the trash can's "Excluir Nota de
// Entrada", the "-" beside a remembered list's "… Remover …").
bool deletes(const QAbstractButton* b) {
    const QString caption = b->text().remove(QLatin1Char('&')).trimmed();
    const QString tip = b->toolTip();
    return caption.startsWith(QStringLiteral("Excluir")) ||
           caption.startsWith(QStringLiteral("Remover")) ||
           tip.contains(QStringLiteral("Excluir"), Qt::CaseInsensitive) ||
           tip.contains(QStringLiteral("Remover"), Qt::CaseInsensitive);
}

QList<QAbstractButton*> deletingButtons(QWidget* window) {
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (deletes(b)) out << b;
    return out;
}

// A field Enter moves on from: it takes the focus by Tab, is not a button
// (Enter presses those), a list or a multi-line box (they keep Enter).
bool enterMovesOnFrom(QWidget* w) {
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) return false;
    if (qobject_cast<QAbstractButton*>(w) && !w->inherits("QRadioButton") &&
        !w->inherits("QCheckBox"))
        return false;
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QPlainTextEdit*>(p) ||
            qobject_cast<QTextEdit*>(p))
            return false;
    return true;
}

class DeletingButtonsWalk : public ::testing::Test {
  protected:
    void SetUp() override {
        StartedProgram::reset();
        ASSERT_TRUE(StartedProgram::openDataFile());
        ASSERT_TRUE(WriteIni("Config", "Personalizacao", "1-1"));
        CriarDB(BancoDados());
        NomeEmpresa = QStringLiteral("OFICINA TESTE");
        ASSERT_EQ(Operators::add(BancoDados(), 1, QStringLiteral("ADMIN"),
                                 QStringLiteral("senha"), true),
                  Operators::Result::Ok);
        CodOperador = 1;
        boxes.setPermissive(true);
    }
    void TearDown() override {
        Forms::discardAll();
        StartedProgram::end();
    }

  public:
    // Every button that does not delete disabled, every one that does enabled.
    static void worstCase(QWidget* window) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (b->inherits("QRadioButton") || b->inherits("QCheckBox")) continue;
            b->setEnabled(deletes(b));
        }
    }

  protected:
    void expectNoDeletionAsked() {
        QStringList asked;
        for (const RecordedBox& b : boxes.boxes())
            if (ScriptedDialogs::isDeletionQuestion(b.text)) asked << b.text;
        EXPECT_TRUE(asked.isEmpty()) << asked.join(QStringLiteral(" | ")).toStdString();
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
};

class DeletingButtonsEnter : public DeletingButtonsWalk,
                             public ::testing::WithParamInterface<QString> {};

// Enter once in each field of every tab of `window` (the worst case set up
// before each press); the fields whose Enter left the focus on a deleting
// button, with that button.
QStringList enterLandings(QWidget* window) {
    QPointer<QWidget> f = window;
    QStringList landed;
    int presses = 0;
    // Each tab of each tab control shown in turn, so that every field is walked.
    QList<QPair<QTabWidget*, int>> pages{{nullptr, -1}};
    for (QTabWidget* t : f->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabEnabled(i)) pages.append({t, i});
    for (const auto& [tabs, index] : pages) {
        if (!f) break;
        if (tabs) tabs->setCurrentIndex(index);
        QCoreApplication::processEvents();
        QList<QPointer<QWidget>> fields;
        for (QWidget* w : f->findChildren<QWidget*>())
            if (enterMovesOnFrom(w)) fields << w;
        for (const QPointer<QWidget>& field : fields) {
            if (!f || !field) continue;
            DeletingButtonsWalk::worstCase(f);
            if (!field->isEnabled() || !field->isVisibleTo(f)) continue;
            field->setFocus(Qt::TabFocusReason);
            QWidget* focused = QApplication::focusWidget();
            if (!focused || !f->isAncestorOf(focused)) continue;
            const QString from = field->objectName();
            QTest::keyClick(focused, Qt::Key_Return);
            ++presses;
            QCoreApplication::processEvents();
            if (!f) break;
            if (auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
                b && deletes(b) && f->isAncestorOf(b))
                landed << from + QStringLiteral(" > ") + b->objectName();
        }
    }
    EXPECT_GT(presses, 0);
    return landed;
}

TEST_P(DeletingButtonsEnter, NoFieldHandsEnterToADeletingButton) {
    const QString name = GetParam();
    QPointer<Form> f = Forms::show(name);
    ASSERT_TRUE(f);
    f->activateWindow();
    QApplication::setActiveWindow(f);
    QCoreApplication::processEvents();
    // The windows whose deletion the counter lost an order to, and the
    // registers', must be found holding theirs.
    static const QStringList known = {"frmOSAltera",    "frmOSOrcaAltera", "frmCadaCliente",
                                      "frmCadaPecas",   "frmMoviCaixa",    "frmMoviContasPR",
                                      "frmMoviEstoque", "frmOSAbre"};
    if (deletingButtons(f).isEmpty()) {
        EXPECT_FALSE(known.contains(name)) << name.toStdString() << " shows no deleting button";
        GTEST_SKIP() << "no deleting button";
    }
    const QStringList landed = enterLandings(f);
    EXPECT_TRUE(landed.isEmpty()) << name.toStdString() << ": "
                                  << landed.join(QStringLiteral(", ")).toStdString();
    expectNoDeletionAsked();
}

// The operators window is a dialog of its own, outside the window registry.
TEST_F(DeletingButtonsWalk, NoFieldOfTheOperatorsWindowHandsEnterToExcluir) {
    frmSenhaManut w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_FALSE(deletingButtons(&w).isEmpty());
    const QStringList landed = enterLandings(&w);
    EXPECT_TRUE(landed.isEmpty()) << landed.join(QStringLiteral(", ")).toStdString();
    expectNoDeletionAsked();
}

std::vector<QString> everyWindow() {
    QStringList names = Forms::registeredNames();
    names.sort();
    return std::vector<QString>(names.begin(), names.end());
}

INSTANTIATE_TEST_SUITE_P(Windows, DeletingButtonsEnter, ::testing::ValuesIn(everyWindow()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return info.param.toStdString();
                         });

}  // namespace
