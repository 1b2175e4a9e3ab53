// The hostile-input pass: every registered window, opened on a small workshop
// with an administrator logged in, gets each text of a table of hostile inputs
// in every text box and editable list, then every enabled button is pressed,
// with every message box answered Yes and every input box answered with the
// same hostile text. Nothing may crash or hang, no box may show the data
// file's own error text, and the data file must stay whole.
//
// A window built later joins the pass by being registered with the window
// registry. Modal dialogs opened outside the dialog layer (QDialog::exec, a
// file dialog of its own) are found by a timer, closed, and fail the test.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/Program.h"
#include "shell/Operators.h"
#include "shell/StartUp.h"
#include "support/OperatorSteps.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/StartedProgram.h"
#include "support/TempProgramFolder.h"

namespace {

// What an operator can type or paste.
QStringList hostileTexts() {
    QString longText;
    while (longText.size() < 5000) longText += QStringLiteral("OFICINA AÇÃO 0123456789 ");
    longText.truncate(5000);
    return {
        QStringLiteral("D'ÁVILA O'REILLY ''"),
        QStringLiteral("100% _A_ %_% \\%"),
        longText,
        QStringLiteral("12A,3B"),
        QStringLiteral("31/02/2024"),
        QStringLiteral("😀 ÇÃO € Ω 中文 ∑ \U0001F697"),
        QStringLiteral("שלום مرحبا \u202Eabc\u202C"),
        QString(),
        QStringLiteral("     "),
        QStringLiteral("'; DROP TABLE Clientes; --"),
        QStringLiteral("-99999999999999999999,999"),
        QStringLiteral("1.234.567,891"),
    };
}

// Texts that only the data file's own messages contain.
bool looksLikeDatabaseError(const QString& text) {
    static const QRegularExpression caseless(
        QStringLiteral("sqlite|no such|syntax error|constraint|unrecognized token|"
                       "near \"|datatype mismatch|database is locked|malformed"),
        QRegularExpression::CaseInsensitiveOption);
    return text.contains(QStringLiteral("SQL")) || caseless.match(text).hasMatch();
}

// Windows left out of the pass, each with the reason.
struct Skipped {
    const char* name;
    const char* reason;
};
const Skipped kSkipped[] = {
    {"", ""},  // none today
};

bool skipped(const QString& name) {
    for (const Skipped& s : kSkipped)
        if (name == QLatin1String(s.name)) return true;
    return false;
}

// Aborts the run, naming the step, when the pass makes no progress for a
// while (an endless loop of change handlers, a wait that never ends).
class Watchdog {
  public:
    explicit Watchdog(int seconds) : seconds_(seconds), thread_([this] { watch(); }) {}
    ~Watchdog() {
        stop_ = true;
        thread_.join();
    }
    void step(const QString& what) {
        std::lock_guard<std::mutex> lock(mutex_);
        what_ = what.toStdString();
        ++progress_;
    }

  private:
    void watch() {
        long seen = -1;
        auto since = std::chrono::steady_clock::now();
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const long now = progress_;
            if (now != seen) {
                seen = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(seconds_)) {
                std::lock_guard<std::mutex> lock(mutex_);
                std::fprintf(stderr, "hostile-input pass: no progress for %d s at: %s\n", seconds_,
                             what_.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }
    int seconds_;
    std::atomic<long> progress_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string what_;
    std::thread thread_;
};

// Boxes whose name says they hold a code, number, date or document: the second
// sweep leaves them as the window has them, so that the hostile text in the
// free-text boxes gets past the checks to the writes and searches.
bool holdsNumberOrDate(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral("Cod|Data|Valor|Quant|Preco|Pre.o|KM|Ano|CPF|CNPJ|CEP|Fone|Cel|Num|"
                       "Estoque|Limite|Perc|Venc|Desc(onto)?$|Total|Parc|Placa"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

// Puts the text into every text box and editable list of the window (or only
// the free-text ones), each given the focus first so that the lost-focus
// handlers run as they would.
void fillAll(QWidget* window, const QString& text, bool freeTextOnly) {
    QList<QPointer<QWidget>> boxes;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled()) continue;
        if (auto* le = qobject_cast<QLineEdit*>(w)) {
            if (!le->isReadOnly() && !qobject_cast<QComboBox*>(le->parentWidget())) boxes << w;
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            if (cb->isEditable()) boxes << w;
        } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
            if (!pe->isReadOnly()) boxes << w;
        } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
            if (!te->isReadOnly()) boxes << w;
        }
    }
    for (const QPointer<QWidget>& w : boxes) {
        if (!w || !w->isVisible() || !w->isEnabled()) continue;
        if (freeTextOnly && holdsNumberOrDate(w->objectName())) continue;
        w->setFocus(Qt::TabFocusReason);
        if (auto* le = qobject_cast<QLineEdit*>(w)) {
            le->selectAll();
            le->insert(text);  // as a paste: masks and limits apply
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            cb->lineEdit()->selectAll();
            cb->lineEdit()->insert(text);
        } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
            pe->selectAll();
            pe->insertPlainText(text);
        } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
            te->selectAll();
            te->insertPlainText(text);
        }
        QCoreApplication::processEvents();
    }
}

// Clicks the first row of every list that has one, as the operator picks a
// record before changing or deleting it (the window loads it into its boxes).
void pickFirstRows(QWidget* window) {
    for (ListView* list : window->findChildren<ListView*>()) {
        if (!list->isVisible() || !list->isEnabled() || list->count() == 0 || !list->model())
            continue;
        const QRect r = list->visualRect(list->model()->index(0, 0));
        if (r.isValid()) QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
    }
}

// The buttons an operator can press, by object name (unnamed ones by their
// place among the window's buttons).
QStringList buttonKeys(QWidget* window) {
    QStringList keys;
    const auto buttons = window->findChildren<QAbstractButton*>();
    for (int i = 0; i < buttons.size(); ++i) {
        QAbstractButton* b = buttons[i];
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) continue;
        keys << (b->objectName().isEmpty() ? QStringLiteral("#%1").arg(i) : b->objectName());
    }
    return keys;
}

QAbstractButton* buttonOf(QWidget* window, const QString& key) {
    const auto buttons = window->findChildren<QAbstractButton*>();
    if (key.startsWith(QLatin1Char('#'))) {
        const int i = key.mid(1).toInt();
        return i < buttons.size() ? buttons[i] : nullptr;
    }
    for (QAbstractButton* b : buttons)
        if (b->objectName() == key) return b;
    return nullptr;
}

class HostileInput : public ::testing::TestWithParam<QString> {
  protected:
    void SetUp() override {
        StartedProgram::reset();
        ASSERT_TRUE(StartedProgram::openDataFile());
        Database& db = BancoDados();
        // Every optional table too: the book of origins exists (and its window
        // is offered) only with this customisation code.
        ASSERT_TRUE(WriteIni("Config", "Personalizacao", "1-1"));
        CriarDB(db);
        NomeEmpresa = QStringLiteral("OFICINA TESTE");
        ASSERT_EQ(Operators::add(db, 1, QStringLiteral("ADMIN"), QStringLiteral("senha"), true),
                  Operators::Result::Ok);
        CodOperador = 1;
        addWorkshop(db);
    }
    void TearDown() override {
        Forms::discardAll();
        flushClosed();
        StartedProgram::end();
    }

    // One of each register and an open order with items, so that searches,
    // hand-backs and item buttons find something.
    static void addWorkshop(Database& db) {
        const QString today = QStringLiteral("2024-03-15 00:00:00");
        ASSERT_GT(db.insert("Clientes", {{"DataCadastro", today},
                                         {"Nome", "JOÃO D'ÁVILA"},
                                         {"Endereco", "RUA A"},
                                         {"Cidade", "SÃO PAULO"},
                                         {"Estado", "SP"},
                                         {"CEP", "01.310-100"},
                                         {"CPF", "111.444.777-35"},
                                         {"LimiteCredito", 500.0}}),
                  0);
        ASSERT_GT(db.insert("Veiculos", {{"CodCliente", 1},
                                         {"MarcaModelo", "FIAT UNO"},
                                         {"Ano", "2010/2011"},
                                         {"Placas", "ABC-1234"}}),
                  0);
        ASSERT_GT(db.insert("Pecas", {{"Nome", "FILTRO DE ÓLEO"},
                                      {"PS", "P"},
                                      {"UM", 0},
                                      {"ValorCusto", 10.0},
                                      {"ValorVenda", 25.5},
                                      {"EstoqueMinimo", 1.0},
                                      {"ControlaEstoque", 1}}),
                  0);
        ASSERT_GT(db.insert("Pecas", {{"Nome", "MÃO DE OBRA"},
                                      {"PS", "S"},
                                      {"UM", 0},
                                      {"ValorVenda", 80.0},
                                      {"ControlaEstoque", 0}}),
                  0);
        ASSERT_GT(db.insert("Fornecedores", {{"DataCadastro", today},
                                             {"Nome", "AUTO PEÇAS 100%"},
                                             {"CNPJ", "11222333000181"}}),
                  0);
        ASSERT_GT(db.insert("OrdemServico", {{"CodCliente", 1},
                                             {"CodVeiculo", 1},
                                             {"DataIn", today},
                                             {"Valor", 105.5},
                                             {"EmAberto", 1},
                                             {"Pago", 0}}),
                  0);
        ASSERT_GT(db.insert("OSPecas", {{"CodOS", 1},
                                        {"CodPeca", 1},
                                        {"Quantidade", 1.0},
                                        {"Descricao", "FILTRO DE ÓLEO"},
                                        {"ValorUnit", 25.5},
                                        {"PSA", "P"}}),
                  0);
    }

    // Closes any modal dialog that a window opened by itself, noting it.
    void closeStrayModals() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        strayModals_ << QStringLiteral("%1 (%2): %3")
                            .arg(step_, QString::fromLatin1(modal->metaObject()->className()),
                                 modal->windowTitle());
        if (auto* d = qobject_cast<QDialog*>(modal))
            d->reject();
        else
            modal->close();
    }

    Form* open(const QString& name) {
        Form* f = Forms::show(name);
        if (f) {
            f->activateWindow();
            QCoreApplication::processEvents();
        }
        return f;
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
    QString step_;
    QStringList strayModals_;
};

TEST_P(HostileInput, WindowTakesHostileTextsAndEveryButton) {
    const QString name = GetParam();
    const QStringList texts = hostileTexts();
    Watchdog watchdog(qEnvironmentVariableIntValue("VELUTRA_HOSTILE_WATCHDOG") > 0
                          ? qEnvironmentVariableIntValue("VELUTRA_HOSTILE_WATCHDOG")
                          : 120);
    QTimer modalGuard;
    QObject::connect(&modalGuard, &QTimer::timeout, [this] { closeStrayModals(); });
    modalGuard.start(50);

    QStringList errorTexts;
    int presses = 0, fills = 0;
    for (int pass = 0; pass < 2 * texts.size(); ++pass) {
        const int t = pass % texts.size();
        const bool freeTextOnly = pass >= texts.size();
        const QString& text = texts[t];
        boxes.setPermissive(true, text);
        const QString sweep =
            QStringLiteral("%1, text %2%3")
                .arg(name)
                .arg(t)
                .arg(freeTextOnly ? QStringLiteral(" (free-text boxes)") : QString());
        step_ = sweep + QStringLiteral(", opening");
        watchdog.step(step_);
        Form* form = open(name);
        ASSERT_NE(form, nullptr) << name.toStdString();
        const QStringList keys = buttonKeys(form);
        for (const QString& key : keys) {
            step_ = sweep + QStringLiteral(", button ") + key;
            watchdog.step(step_);
            QPointer<Form> f = Forms::find(name);
            if (!f) f = open(name);
            if (!f) break;
            pickFirstRows(f);
            if (!f) continue;
            fillAll(f, text, freeTextOnly);
            ++fills;
            if (!f) continue;  // a lost-focus handler closed it
            QAbstractButton* b = buttonOf(f, key);
            if (!b || !b->isVisible() || !b->isEnabled()) continue;
            const int before = boxes.count();
            b->click();
            ++presses;
            flushClosed();
            for (int i = before; i < boxes.count(); ++i) {
                const RecordedBox& box = boxes.boxes()[i];
                if (looksLikeDatabaseError(box.text))
                    errorTexts << QStringLiteral("%1: %2").arg(step_, box.text);
            }
        }
        Forms::discardAll();
        flushClosed();
    }
    modalGuard.stop();
    std::printf("[ hostile ] %s: %lld texts, %d fills, %d button presses, %d boxes\n",
                qPrintable(name), static_cast<long long>(texts.size()), fills, presses,
                boxes.count());
    if (qEnvironmentVariableIsSet("VELUTRA_HOSTILE_BOXES")) {
        QStringList seen;
        for (const RecordedBox& b : boxes.boxes())
            if (!seen.contains(b.text)) seen << b.text;
        std::printf("[ hostile ] boxes seen:\n%s\n",
                    qPrintable(seen.join(QStringLiteral("\n---\n"))));
    }
    EXPECT_TRUE(errorTexts.isEmpty()) << errorTexts.join('\n').toStdString();
    EXPECT_TRUE(strayModals_.isEmpty()) << strayModals_.join('\n').toStdString();
    EXPECT_EQ(BancoDados().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
    EXPECT_TRUE(BancoDados().isOpen());
}

// Every registered window but the skipped ones, in name order. Evaluated when
// GoogleTest starts, after every window has registered itself.
std::vector<QString> windowsUnderTest() {
    QStringList names = Forms::registeredNames();
    names.sort();
    std::vector<QString> out;
    for (const QString& n : names)
        if (!skipped(n)) out.push_back(n);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Windows, HostileInput, ::testing::ValuesIn(windowsUnderTest()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return info.param.toStdString();
                         });

TEST(HostileInputWindows, EveryRegisteredWindowIsInThePass) {
    EXPECT_GE(windowsUnderTest().size(), 11u);
}

}  // namespace
