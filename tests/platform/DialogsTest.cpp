#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include "platform/Dialogs.h"
#include "support/Shots.h"

namespace {

// Reads what the real box shows and closes it, once the box is up.
template <class Box>
void readAndClose(QString* shown, std::function<QString(Box*)> text) {
    QTimer::singleShot(0, [shown, text] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<Box*>(w); box && box->isVisible()) {
                *shown = text(box);
                box->reject();
                return;
            }
        }
    });
}

}  // namespace

// Texts written with a bare carriage return (or CR LF) between their lines are
// shown by the real boxes on separate lines.
TEST(Dialogs, TheRealBoxesShowEachLineOfATextOnItsOwnLine) {
    setDialogs(nullptr);
    const QString text = QStringLiteral("Código/Placa do Veículo não localizado") + QChar(13) +
                         QStringLiteral("Deseja cadastrar agora?") + QStringLiteral("\r\nFim");
    const QString lines =
        QStringLiteral("Código/Placa do Veículo não localizado\nDeseja cadastrar agora?\nFim");

    QString shown;
    readAndClose<QMessageBox>(&shown, [](QMessageBox* b) { return b->text(); });
    MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Oficina"));
    EXPECT_EQ(shown, lines);

    shown.clear();
    readAndClose<QInputDialog>(&shown, [](QInputDialog* d) { return d->labelText(); });
    InputBox(text, QStringLiteral("Oficina"));
    EXPECT_EQ(shown, lines);

    EXPECT_EQ(boxLines(QStringLiteral("a\r\rb\n")), QStringLiteral("a\n\nb\n"));
}

// A box that wraps a long line never parts an amount from its "R$": the space
// between them does not break (it broke "(R$" / "438,00)").
TEST(Dialogs, AnAmountIsNeverBrokenAcrossLines) {
    const QChar nbsp(0x00A0);
    struct Case {
        QString text, shown;
    };
    const Case cases[] = {
        {"Este pagamento foi lançado no Livro Caixa em 14/12/2026 (R$ 438,00). Lançar o estorno?",
         "Este pagamento foi lançado no Livro Caixa em 14/12/2026 (R$" + QString(nbsp) +
             "438,00). Lançar o estorno?"},
        {"o total de R$ 1.234,56 e R$ -10,00\r\nfim",
         "o total de R$" + QString(nbsp) + "1.234,56 e R$" + QString(nbsp) + "-10,00\nfim"},
        {"R$ e centavos", "R$ e centavos"},  // no figure: an ordinary space
    };
    for (const Case& c : cases) EXPECT_EQ(boxLines(c.text), c.shown) << c.text.toStdString();

    // The real box's text, laid out where a line ends just before the figure,
    // takes the sign to the figure's line.
    setDialogs(nullptr);
    QString shown;
    readAndClose<QMessageBox>(&shown, [](QMessageBox* b) { return b->text(); });
    MsgBox(cases[0].text, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Oficina"));
    ASSERT_EQ(shown, cases[0].shown);
    const QFont font = QApplication::font();
    const int figure = shown.indexOf(QStringLiteral("438"));
    QTextLayout layout(shown, font);
    layout.beginLayout();
    const qreal width = QFontMetricsF(font).horizontalAdvance(shown.left(figure + 2));
    int lineOfSign = -1, lineOfFigure = -1;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const auto holds = [&line](int at) {
            return at >= line.textStart() && at < line.textStart() + line.textLength();
        };
        if (holds(shown.indexOf(QStringLiteral("R$")))) lineOfSign = line.lineNumber();
        if (holds(figure)) lineOfFigure = line.lineNumber();
    }
    layout.endLayout();
    EXPECT_GT(lineOfFigure, 0);  // the line did break before the figure
    EXPECT_EQ(lineOfSign, lineOfFigure);
}

// The title bar of a box shows its title whole: the workshop's name, a short
// one and a long one, and the input boxes' own titles. The window frame takes
// the room of the title bar's icon and buttons from the box's width, so a box
// as wide as its text alone showed "Ve… ra" and "Cadastro d…heque Pré". An
// input box is of one size, as a message box is: a box that can be resized
// gets the frame's resize grips drawn under its buttons.
TEST(Dialogs, TheRealBoxesAreWideEnoughForTheirTitlesAndOfOneSize) {
    setDialogs(nullptr);
    const QString titles[] = {QStringLiteral("Velutra"), QStringLiteral("Cadastro do Cheque Pré"),
                              QStringLiteral("OFICINA MECÂNICA IRMÃOS DA SILVA & FILHOS LTDA")};
    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        // The title, and beside it at least an icon and three buttons.
        EXPECT_GT(titleRoom(title), QFontMetrics(bold).horizontalAdvance(title) + 4 * 16);

        struct Seen {
            int width = 0;
            bool fixed = false;
        };
        Seen message, input;
        QTimer::singleShot(0, [&message] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = {box->width(), box->minimumSize() == box->maximumSize()};
                box->reject();
            }
        });
        MsgBox(QStringLiteral("Data Inválida"), MsgButtons::OK, MsgIcon::Exclamation, title);
        EXPECT_GE(message.width, titleRoom(title));
        EXPECT_TRUE(message.fixed);

        QTimer::singleShot(0, [&input] {
            if (auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                input = {box->width(), box->minimumSize() == box->maximumSize()};
                box->reject();
            }
        });
        EXPECT_EQ(
            InputBox(QStringLiteral("Digite o Número do Cheque"), title, QStringLiteral("000123")),
            QString());
        EXPECT_GE(input.width, titleRoom(title));
        EXPECT_TRUE(input.fixed);
    }
}

// A question whose Yes would post money a second time answers No on Enter; an
// ordinary question keeps Yes as its default.
TEST(Dialogs, EnterOnTheRealBoxAnswersItsDefaultButton) {
    setDialogs(nullptr);
    const struct {
        MsgButtons buttons;
        MsgResult enter;
    } cases[] = {{MsgButtons::YesNoDefaultNo, MsgResult::No}, {MsgButtons::YesNo, MsgResult::Yes}};
    for (const auto& c : cases) {
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(MsgBox(QStringLiteral("Este pagamento já foi lançado no Livro Caixa em "
                                        "14/12/2026. Lançar novamente?"),
                         c.buttons, MsgIcon::Question),
                  c.enter);
    }
}

// Pictures of the two money questions as the real boxes draw them, for a look
// by hand, made on request: VELUTRA_PICTURES=1 ./tests/test_platform
// --gtest_filter='*MoneyQuestionShots*' (the PNGs go to $SHOTS_DIR, default /tmp/shots)
TEST(Dialogs, MoneyQuestionShots) {
    MAKES_PICTURES_ON_REQUEST();
    setDialogs(nullptr);
    const QString dir = Shots::dir(QStringLiteral("/tmp/shots"));
    const struct {
        const char* file;
        const char* text;
        MsgButtons buttons;
    } boxes[] = {
        {"again.png",
         "Este pagamento já foi lançado no Livro Caixa em 14/12/2026. Lançar novamente?",
         MsgButtons::YesNoDefaultNo},
        {"reversal.png",
         "Este pagamento foi lançado no Livro Caixa em 14/12/2026 (R$ 300,00). Lançar o estorno?",
         MsgButtons::YesNo},
        {"posting.png",
         "Lançar pagamento da O.S. pendente no Livro Caixa: R$ 40,00, o que este pagamento "
         "ainda pede (a lista mostra R$ 65,00)",
         MsgButtons::YesNo},
        {"changed.png",
         "O valor a lançar deste pagamento foi alterado enquanto esta janela estava aberta: "
         "agora é R$ 40,00 (a pergunta dizia R$ 65,00). Nada foi alterado.",
         MsgButtons::OK}};
    for (const auto& b : boxes) {
        const QString file = dir + QLatin1Char('/') + QLatin1String(b.file);
        QTimer::singleShot(100, [file] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->grab().save(file);
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        MsgBox(QString::fromUtf8(b.text), b.buttons, MsgIcon::Question,
               QStringLiteral("OFICINA TESTE"));
    }
}
