/*
 * Shows the general balance of a period as a grid of six report lines by four figure columns, with
 * a tick box per line, a totals row and a period bar. "Preencher" asks Reports::balance for the
 * period's figures, keeps them in lines_ as numbers, writes each line's cells and then recomputes
 * the totals. Ticking a line recomputes only the totals from the kept lines_, so the database is
 * read only on "Preencher". Each totals cell is a ChangeLabel whose change runs lblTotal_Change,
 * which colours it by the sign of the kept total rather than by its text.
 */
#include "reports/frmBalanco.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/ChangeLabel.h"
#include "platform/Dialogs.h"
#include "platform/EscapeClose.h"
#include "platform/Forms.h"
#include "platform/PtBr.h"
#include "platform/WindowBuild.h"
#include "reports/ReportCells.h"

VELUTRA_REGISTER_FORM(frmBalanco)

namespace {

// One caption per grid row, in the order of the Reports line indices used below (EntryNotes,
// Payables, ClientDebts) and of the rows of kTips.
const char* const kLineCaptions[6] = {"Total de O.S. Realizadas:", "Gastos com Peças:",
                                      "Contas à Receber:",          "Contas à Pagar:",
                                      "Cheques Avulsos Recebidos:", "Pendências de Clientes:"};
// Tooltips per line and figure column, in the order count, total, paid, open; the client-debts
// line has no paid tip because its paid cell is hidden.
const char* const kTips[6][4] = {
    {"Número Total de Ordens de Serviço realizada no período",
     "Valor Total das Ordens de Serviço realizada no período",
     "Valor Total das Ordens de Serviços Pagas no Período",
     "Valor Total das Ordens de Serviços à Receber"},
    {"Número Total de Notas de Entradas", "Valor Total de Notas de Entradas",
     "Valor Total de Notas de Entradas Pagas", "Valor Total de Notas de Entradas à Pagar"},
    {"Número Total de Contas à Receber", "Total de Contas à Receber", "Total de Contas Recebidas",
     "Total de Contas à Receber"},
    {"Número Total de Contas à Pagar", "Valor Total de Contas à Pagar",
     "Valor Total de Contas Pagas", "Total de Contas à Pagar"},
    {"Número Total de Cheques Avulsos", "Valor Total de Cheques Avulsos",
     "Total de Cheques Recebidos", "Total de Cheques à Receber"},
    {"Número Total de Clientes com Pendências", "Valor Total de Pendências com Clientes", "",
     "Valor Total de Pendências de Clientes à Receber"}};

// A fixed-pitch font, so figures in the same column line up digit by digit.
QFont cellFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

// Column 0 is the count: centred, always black, starting at "0". Columns 1 to 3 are money:
// right-aligned, in the line's colour, starting at "0,00". The minimum widths keep these
// placeholders from jumping when real figures arrive.
void styleCell(QLabel* cell, int column, const QColor& colour) {
    cell->setFont(cellFont());
    cell->setFrameShape(QFrame::Box);
    cell->setAlignment(column == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
    cell->setText(column == 0 ? QStringLiteral("0") : QStringLiteral("0,00"));
    cell->setMinimumWidth(column == 0 ? 90 : 150);
    QPalette p = cell->palette();
    p.setColor(QPalette::WindowText, column == 0 ? QColor(Qt::black) : colour);
    cell->setPalette(p);
}

// Figures are held as whole cents in a qint64 and become text only here, through PtBr::fromCents
// and PtBr::money.
QString money(qint64 cents) { return PtBr::money(PtBr::fromCents(cents)); }

}  // namespace

// Grid layout: column 0 holds the captions, columns 1 to 4 the figures and column 5 the tick
// boxes. Row 0 holds the headings, rows 1 to 6 the report lines and row 7 the totals.
frmBalanco::frmBalanco() {
    auto* title = WindowBuild::label(this, QStringLiteral("Rotulos_0"), QStringLiteral("BALANÇO GERAL"));
    QFont titleFont(QStringLiteral("Courier New"), 18);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    QPalette blue = title->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    title->setPalette(blue);

    auto* grid = new QGridLayout;
    const char* const headings[4] = {"Quantidade:", "V. Total:", "Total Pago:",
                                     "Total à Receber/Pagar:"};
    for (int c = 0; c < 4; ++c) {
        auto* h = WindowBuild::label(this, QStringLiteral("Rotulos_%1").arg(c + 1),
                                     QString::fromUtf8(headings[c]));
        h->setAlignment(Qt::AlignCenter);
        grid->addWidget(h, 0, c + 1);
    }
    for (int line = 0; line < 6; ++line) {
        auto* caption = WindowBuild::label(this, QString(), QString::fromUtf8(kLineCaptions[line]));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, line + 1, 0);
        // Spending lines (entry notes and payables) show their money in red; every other line
        // shows it in green.
        const bool spending = line == Reports::EntryNotes || line == Reports::Payables;
        const QColor colour = spending ? QColor(255, 0, 0) : QColor(0, 128, 0);
        for (int c = 0; c < 4; ++c) {
            auto* cell = new QLabel(this);
            cell->setObjectName(QStringLiteral("lblLinha%1_%2").arg(line + 1).arg(c));
            styleCell(cell, c, colour);
            cell->setToolTip(QString::fromUtf8(kTips[line][c]));
            grid->addWidget(cell, line + 1, c + 1);
            cells_[line][c] = cell;
        }
        // The tick box is connected through clicked, which Qt emits for user clicks but not for
        // setChecked, so setting it ticked here does not run a calculation before any figures
        // exist.
        auto* check = new QCheckBox(this);
        check->setObjectName(QStringLiteral("chk%1").arg(line + 1));
        check->setToolTip(QStringLiteral("Calcular Linha"));
        check->setChecked(true);
        connect(check, &QCheckBox::clicked, this, [this] { btnCalcular_Click(); });
        grid->addWidget(check, line + 1, 5);
        checks_[line] = check;
    }
    // The client-debts line has no paid figure. Its cell is hidden, but showLine still writes it,
    // so the array stays a full 6 by 4.
    cells_[Reports::ClientDebts][2]->hide();
    auto* totalCaption = WindowBuild::label(this, QStringLiteral("Rotulos_12"), QStringLiteral("Total Geral:"));
    totalCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(totalCaption, 7, 0);
    for (int c = 0; c < 4; ++c) {
        // The totals cells are ChangeLabels so that each change can recolour the cell; the lambda
        // captures c to tell lblTotal_Change which column changed.
        auto* cell = new ChangeLabel(this);
        cell->setObjectName(QStringLiteral("lblTotal_%1").arg(c));
        styleCell(cell, c, QColor(0, 128, 0));
        cell->setToolTip(QStringLiteral("Total"));
        connect(cell, &ChangeLabel::changed, this, [this, c] { lblTotal_Change(c); });
        grid->addWidget(cell, 7, c + 1);
        lblTotal_[c] = cell;
    }
    // The Calcular button is never shown; it only gives the same slot that the tick boxes use a
    // named button.
    btnCalcular_ = WindowBuild::pushButton(this, QStringLiteral("btnCalcular"), QStringLiteral("Calcular"));
    btnCalcular_->hide();

    txtDataInicio_ = WindowBuild::datePicker(this, QStringLiteral("txtDataInicio"),
                                             QStringLiteral("Selecione a Data de Início de Registros"));
    txtDataFim_ = WindowBuild::datePicker(this, QStringLiteral("txtDataFim"),
                                          QStringLiteral("Selecione a data Final de Registros"));
    btnPreenche_ = WindowBuild::pushButton(this, QStringLiteral("btnPreenche"), QStringLiteral("Preencher"),
                                           QStringLiteral("Clique aqui para atualizar a lista"));
    auto* period = new QHBoxLayout;
    period->addWidget(WindowBuild::label(this, QStringLiteral("Rotulos_5"), QStringLiteral("Período de:")));
    period->addWidget(txtDataInicio_);
    period->addWidget(WindowBuild::label(this, QStringLiteral("Rotulos_6"), QStringLiteral("Até:")));
    period->addWidget(txtDataFim_);
    period->addStretch(1);
    period->addWidget(btnPreenche_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addLayout(period);
    connect(btnPreenche_, &QPushButton::clicked, this, [this] { btnPreenche_Click(); });
    connect(btnCalcular_, &QPushButton::clicked, this, [this] { btnCalcular_Click(); });
}

void frmBalanco::Form_Load() {
    // No closing button of its own: Escape closes it, as its close box does.
    EscapeClose::install(this);
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Balanço Geral]"));
    // The default period is the thirty days up to today; on the 31st of a month the first date
    // falls on the 1st of that month.
    const QDate today = QDate::currentDate();
    txtDataInicio_->setDate(today.addDays(-30));
    txtDataFim_->setDate(today);
}

void frmBalanco::showLine(int line) {
    // Writes one line's four cells from the kept numbers in lines_; the count goes through
    // ReportCells::count and the amounts through money.
    const Reports::BalanceLine& l = lines_[line];
    cells_[line][0]->setText(ReportCells::count(l.count));
    cells_[line][1]->setText(money(l.total));
    cells_[line][2]->setText(money(l.paid));
    cells_[line][3]->setText(money(l.open));
}

// The error is an out parameter; a non-empty error means the returned figures are not used.
void frmBalanco::btnPreenche_Click() {
    QString error;
    const Reports::Balance lines =
        Reports::balance(BancoDados(), txtDataInicio_->date(), txtDataFim_->date(), &error);
    if (!error.isEmpty()) {
        // The figures on show stay as they were rather than turn to zeros.
        MsgBox(QStringLiteral("Não foi possível ler os dados do relatório: ") + error,
               MsgButtons::OK, MsgIcon::Exclamation, NomeEmpresa);
        return;
    }
    // The kept lines are replaced only after a successful read. The totals are then recomputed so
    // they match the new lines with the ticks as they stand.
    lines_ = lines;
    for (int line = 0; line < 6; ++line) showLine(line);
    btnCalcular_Click();
}

// Totals are computed from lines_ and the tick mask, with no database read. totals_ is assigned
// before any label text is set, because each setText can fire lblTotal_Change, which reads
// totals_.
void frmBalanco::btnCalcular_Click() {
    std::array<bool, 6> ticked{};
    for (int i = 0; i < 6; ++i) ticked[i] = checks_[i]->isChecked();
    totals_ = Reports::balanceTotals(lines_, ticked);
    lblTotal_[0]->setText(ReportCells::count(totals_.count));
    lblTotal_[1]->setText(money(totals_.total));
    lblTotal_[2]->setText(money(totals_.paid));
    lblTotal_[3]->setText(money(totals_.open));
}

// Takes the kept total for the column that changed (0 count, 1 total, 2 paid, 3 open). Zero and
// positive values show in blue and negative ones in red; for example, an open total of -500 cents
// turns column 3 red.
void frmBalanco::lblTotal_Change(int index) {
    const qint64 value = index == 0   ? totals_.count
                         : index == 1 ? totals_.total
                         : index == 2 ? totals_.paid
                                      : totals_.open;
    QPalette p = lblTotal_[index]->palette();
    p.setColor(QPalette::WindowText, value >= 0 ? QColor(0, 0, 255) : QColor(255, 0, 0));
    lblTotal_[index]->setPalette(p);
}
