#include "shell/frmMDI.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "common/Operator.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Program.h"
#include "platform/PtBr.h"
#include "shell/Backup.h"
#include "shell/ConfigMenu.h"
#include "shell/DueNotices.h"
#include "shell/SqlConsole.h"
#include "shell/frmSenhaManut.h"

namespace {

// An item that opens its window with whatever ModoAbertura holds.
constexpr int kKeepMode = -1;

QPointer<frmMDI>& theInstance() {
    static QPointer<frmMDI> instance;
    return instance;
}

std::function<void(QMenu*)>& menuPopper() {
    static std::function<void(QMenu*)> popper;
    return popper;
}

QString config(const QString& key) { return ReadIni(QStringLiteral("Config"), key); }

// The date and time of [Config] LastBackup ("dd/mm/yyyy hh:mm:ss"); a date
// alone counts from its midnight. Invalid when the text is not a date.
QDateTime lastBackupMoment(const QString& text) {
    QDateTime moment = QDateTime::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (moment.isValid()) return moment;
    if (const std::optional<QDate> d = PtBr::parseDate(text)) return QDateTime(*d, QTime(0, 0));
    return {};
}

// Opens a window: the mode first (when the item gives one), then the window,
// created and loaded on its first opening, brought forward afterwards. A
// window that is not part of this program yet leaves everything as it was.
void openWindow(const QString& form, int mode) {
    if (!Forms::isRegistered(form)) return;
    if (mode != kKeepMode) ModoAbertura = static_cast<qint16>(mode);
    if (Form* f = Forms::get(form)) Forms::show(f);
}

}  // namespace

frmMDI::frmMDI() {
    setObjectName(QStringLiteral("frmMDI"));
    if (!theInstance()) theInstance() = this;
    // A right-click on the toolbar or the status bar must not bring up Qt's
    // own toolbar menu: the status bar's right-click belongs to the console.
    setContextMenuPolicy(Qt::PreventContextMenu);

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdi_);
    Forms::setMdiArea(mdi_);

    buildMenus();
    buildToolbar();
    buildStatusBar();
    resize(1024, 740);
}

frmMDI::~frmMDI() {
    if (Forms::mdiArea() == mdi_) Forms::setMdiArea(nullptr);
}

frmMDI* frmMDI::instance() {
    if (!theInstance()) new frmMDI();
    frmMDI* w = theInstance();
    w->MDIForm_Load();
    return w;
}

frmMDI* frmMDI::existing() { return theInstance(); }

void frmMDI::setMenuPopper(std::function<void(QMenu*)> popper) { menuPopper() = std::move(popper); }

// ---- Menus -----------------------------------------------------------------

QAction* frmMDI::addItem(QMenu* menu, const QString& name, const QString& caption,
                         std::function<void()> handler) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (handler) connect(a, &QAction::triggered, this, [handler]() { handler(); });
    return a;
}

QAction* frmMDI::addOpener(QMenu* menu, const QString& name, const QString& caption,
                           const QString& form, int mode) {
    return addItem(menu, name, caption, [form, mode]() { openWindow(form, mode); });
}

void frmMDI::buildMenus() {
    QMenuBar* bar = menuBar();
    auto addMenu = [bar](const QString& name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };

    QMenu* cad = addMenu(QStringLiteral("mnuCadastro"), QStringLiteral("&Cadastro"));
    addOpener(cad, QStringLiteral("itmCadaClie"), QStringLiteral("Cadastro de &Clientes..."),
              QStringLiteral("frmCadaCliente"), ModoNormal);
    addOpener(cad, QStringLiteral("itmCadaVeiculos"), QStringLiteral("Cadastro de &Veiculos..."),
              QStringLiteral("frmCadaVeiculos"), ModoNormal);
    addOpener(cad, QStringLiteral("itmCadaPecas"), QStringLiteral("Cadastro de &Peças/Serviços..."),
              QStringLiteral("frmCadaPecas"), ModoNormal);
    addOpener(cad, QStringLiteral("itmCadaFornecedores"),
              QStringLiteral("Cadastro de &Fornecedores..."), QStringLiteral("frmCadaFornecedor"),
              ModoNormal);

    QMenu* mov = addMenu(QStringLiteral("mnuMovimentacoes"), QStringLiteral("&Movimentações"));
    addOpener(mov, QStringLiteral("itmMoviEntradaPecas"), QStringLiteral("&Entrada de Peças..."),
              QStringLiteral("frmMoviEntradaPeca"), ModoNormal);
    addOpener(mov, QStringLiteral("itmMoviEntradaPecasConsultar"),
              QStringLiteral("Consulta &Entrada de Peças Geral..."),
              QStringLiteral("frmMoviEntradaPecaConsulta"), ModoNormal);
    addOpener(mov, QStringLiteral("itmMoviConsEntrPecaFornecedor"),
              QStringLiteral("Consulta &Entrada de Peças Fornecedor..."),
              QStringLiteral("frmRelaSelecaoNotasEntradas"), ModoConsultaNotasFornecedor);
    addOpener(mov, QStringLiteral("itmMoviEstoque"), QStringLiteral("E&stoque..."),
              QStringLiteral("frmMoviEstoque"), ModoNormal);
    addOpener(mov, QStringLiteral("itmMoviCaixa"), QStringLiteral("&Livro Caixa..."),
              QStringLiteral("frmMoviCaixa"), ModoNormal);
    addOpener(mov, QStringLiteral("itmMoviContasPR"), QStringLiteral("&Contas a Pagar/Receber..."),
              QStringLiteral("frmMoviContasPR"), ModoNormal);
    addOpener(mov, QStringLiteral("itmMoviCheques"), QStringLiteral("&Relação de Cheques..."),
              QStringLiteral("frmMoviCheques"), ModoNormal);
    addOpener(mov, QStringLiteral("itmMoviFiado"),
              QStringLiteral("&Ordens de Serviços Pendentes..."), QStringLiteral("frmMoviFiados"),
              ModoNormal);
    addOpener(mov, QStringLiteral("itmMoviClientePendente"),
              QStringLiteral("Clientes com &Pendências..."), QStringLiteral("frmMoviFiadosConta"),
              ModoClientesPendentes);
    addOpener(mov, QStringLiteral("itmMoviOrigem"), QStringLiteral("Livro de Origem..."),
              QStringLiteral("frmMoviLivroOrigem"), ModoNormal);

    QMenu* os = addMenu(QStringLiteral("mnuOS"), QStringLiteral("&Ordem de Serviço"));
    addOpener(os, QStringLiteral("itmOSAbrir"), QStringLiteral("&Abrir O.S. ..."),
              QStringLiteral("frmOSAbre"), ModoNormal);
    addOpener(os, QStringLiteral("itmOSConsultar"), QStringLiteral("&Consultar O.S. ..."),
              QStringLiteral("frmOSConsulta"), ModoNormal);
    addOpener(os, QStringLiteral("itmOSAltera"), QStringLiteral("Alterar/&Excluir O.S. ..."),
              QStringLiteral("frmOSAltera"), ModoNormal);
    addOpener(os, QStringLiteral("itmOSFecha"), QStringLiteral("&Fechar O.S. ..."),
              QStringLiteral("frmOSConsulta"), ModoFechaOS);
    addOpener(os, QStringLiteral("itmOSImprimirNota"), QStringLiteral("Imprimir Nota..."),
              QStringLiteral("frmNota"), kKeepMode)
        ->setVisible(false);

    QMenu* orc = addMenu(QStringLiteral("mnuOrcamento"), QStringLiteral("Or&çamentos"));
    addOpener(orc, QStringLiteral("itmOSOrcaNovo"), QStringLiteral("&Novo Orçamento..."),
              QStringLiteral("frmOSOrcaNovo"), ModoNormal);
    addOpener(orc, QStringLiteral("itmOSOrcaConsulta"), QStringLiteral("&Consultar Orçamento..."),
              QStringLiteral("frmOSOrcaConsulta"), ModoNormal);
    addOpener(orc, QStringLiteral("itmOSOrcaAltera"),
              QStringLiteral("&Alterar/Excluir Orçamento..."), QStringLiteral("frmOSOrcaAltera"),
              ModoNormal);

    QMenu* rel = addMenu(QStringLiteral("mnuRelatorios"), QStringLiteral("&Relatórios"));
    addOpener(rel, QStringLiteral("itmRelaNotaEntradaUmFornecedor"),
              QStringLiteral("&Notas de Entrada de um Fornecedor..."),
              QStringLiteral("frmRelaSelecaoNotasEntradas"), ModoNormal);
    addOpener(rel, QStringLiteral("itmRelaEstoqueGeralPecas"),
              QStringLiteral("&Estoque Geral de Peças..."), QStringLiteral("frmRelatorio"),
              ModoRelaEstoqueGeral);
    addOpener(rel, QStringLiteral("itmRelaListaCompras"), QStringLiteral("Lis&ta de Compras..."),
              QStringLiteral("frmRelatorio"), ModoRelaCompras);
    addOpener(rel, QStringLiteral("itmRelaListaPecas"),
              QStringLiteral("Lista de Peças / Serviços..."), QStringLiteral("frmRelatorio"),
              ModoRelaPecas);
    addOpener(rel, QStringLiteral("itmRelaPecaServVendidos"),
              QStringLiteral("Peças/Serviços Vendidos..."), QStringLiteral("frmRelaSelecaoPecas"),
              kKeepMode);
    addOpener(rel, QStringLiteral("itmRelaVencimentosContas"),
              QStringLiteral("&Vencimentos de Contas..."), QStringLiteral("frmInfoAviso"),
              ModoNormal);
    addOpener(rel, QStringLiteral("itmRelaOrdensServicos"),
              QStringLiteral("&Ordens de Serviços..."), QStringLiteral("frmRelaSelecaoOS"),
              ModoNormal);
    addOpener(rel, QStringLiteral("itmRelaContasPagarReceber"),
              QStringLiteral("&Contas à Pagar/Receber..."),
              QStringLiteral("frmRelaSelecaoContasPR"), ModoRelaContas);
    addOpener(rel, QStringLiteral("itmRelaListaDevedores"),
              QStringLiteral("&Lista de Devedores..."), QStringLiteral("frmRelatorio"),
              ModoRelaDevedores);
    addOpener(rel, QStringLiteral("itmRelaCheques"), QStringLiteral("C&heques..."),
              QStringLiteral("frmRelaSelecaoCheques"), ModoRelaCheques);
    addOpener(rel, QStringLiteral("itmRelaLivroCaixa"), QStringLiteral("Livro Cai&xa..."),
              QStringLiteral("frmMoviCaixa"), ModoRelaLivroCaixa);
    addOpener(rel, QStringLiteral("itmRelaVisitas"), QStringLiteral("V&isitas de Clientes..."),
              QStringLiteral("frmRelatorio"), ModoRelaVisitasClientes);
    addOpener(rel, QStringLiteral("itmRelaVeiculos"), QStringLiteral("Visitas de Veíc&ulos..."),
              QStringLiteral("frmRelatorio"), ModoRelaVisitasVeiculos);
    addOpener(rel, QStringLiteral("itmRelaNiver"), QStringLiteral("Aniversariantes do Mês..."),
              QStringLiteral("frmRelatorio"), ModoRelaAniversariantes);
    addOpener(rel, QStringLiteral("itmRelaBalanco"), QStringLiteral("&Balanço Geral..."),
              QStringLiteral("frmBalanco"), ModoNormal);

    using namespace ConfigMenu;
    QMenu* cfg = addMenu(QStringLiteral("mnuConfig"), QStringLiteral("Confi&gurações"));
    addItem(cfg, QStringLiteral("itmConfigNome"), QStringLiteral("&Nome Empresa..."), [this]() {
        if (itmConfigNome() == Result::Saved) setCompanyCaption(NomeEmpresa);
    });
    addItem(cfg, QStringLiteral("itmConfigEndereco"), QStringLiteral("&Endereço..."),
            [] { itmConfigEndereco(); });
    addItem(cfg, QStringLiteral("itmConfigBairro"), QStringLiteral("Ba&irro - Cidade - UF"),
            [] { itmConfigBairro(); });
    addItem(cfg, QStringLiteral("itmConfigTelefone"), QStringLiteral("Tele&fone..."),
            [] { itmConfigTelefone(); });
    addOpener(cfg, QStringLiteral("itmConfigLogo"), QStringLiteral("&Logo..."),
              QStringLiteral("frmConfigLogo"), ModoNormal);
    cfg->addSeparator()->setObjectName(QStringLiteral("Separador0"));
    addItem(cfg, QStringLiteral("itmConfigTaxaJuros"), QStringLiteral("&Taxa de Juros Mensal..."),
            [] { itmConfigTaxaJuros(); });
    addItem(cfg, QStringLiteral("itmConfigDesconto"),
            QStringLiteral("&Desconto máximo permitido..."), [] { itmConfigDesconto(); });
    addItem(cfg, QStringLiteral("itmConfigBloquearLC"),
            QStringLiteral("&Bloquear Limite de Crédito..."), [] { itmConfigBloquearLC(); });
    addItem(cfg, QStringLiteral("itmConfigCEP"), QStringLiteral("B&uscar Endereço pelo CEP..."),
            [] { itmConfigCEP(); });
    addItem(cfg, QStringLiteral("itmConfigAutoComplete"),
            QStringLiteral("Ativar Função &Autocompletar..."), [] { itmConfigAutoComplete(); });
    addItem(cfg, QStringLiteral("itmConfigAvisaVencimentoContas"),
            QStringLiteral("Avisar Vencimento de Contas..."),
            [] { itmConfigAvisaVencimentoContas(); });
    addItem(cfg, QStringLiteral("itmConfigAvisaBackup"),
            QStringLiteral("Avisar Quando Fazer Backup..."), [] { itmConfigAvisaBackup(); });
    addItem(cfg, QStringLiteral("itmConfigLancarReg"),
            QStringLiteral("Lançar Reg. Aut. C.R. no Livro Caixa..."),
            [] { itmConfigLancarReg(); });
    addItem(cfg, QStringLiteral("itmConfigCadastroAutomatico"),
            QStringLiteral("Preenchimento Cadastro Automático..."),
            [] { itmConfigCadastroAutomatico(); });
    addItem(cfg, QStringLiteral("itmConfigLayoutOS"),
            QStringLiteral("Cód. Layout Impressão O.S. ..."), [] { itmConfigLayoutOS(); });
    addItem(cfg, QStringLiteral("itmConfigPrintFormaPagtoOs"),
            QStringLiteral("Imprime Forma Pagto. O.S. ..."), [] { itmConfigPrintFormaPagtoOs(); });
    addItem(cfg, QStringLiteral("itmConfigPersonalizacao"),
            QStringLiteral("Código de &Personalização..."), [] { itmConfigPersonalizacao(); });
    cfg->addSeparator()->setObjectName(QStringLiteral("Separador1"));
    addOpener(cfg, QStringLiteral("itmConfigOrcamento"), QStringLiteral("&Orçamento..."),
              QStringLiteral("frmConfigOrcamento"), kKeepMode);
    addItem(cfg, QStringLiteral("itmConfigSenha"), QStringLiteral("&Manutenção de Senha..."),
            [this]() { openOperatorsWindow(); });

    QMenu* bak = addMenu(QStringLiteral("mnuBackup"), QStringLiteral("&Backup"));
    addItem(bak, QStringLiteral("itmBackBackBD"), QStringLiteral("Fazer Backup Banco de Dados..."),
            [this]() { Backup::itmBackBackBD(this); });
    addItem(bak, QStringLiteral("itmBackBackFI"), QStringLiteral("Fazer Backup Figuras..."),
            [this]() { Backup::itmBackBackFI(this); });
    addItem(bak, QStringLiteral("itmBackRestBD"), QStringLiteral("Restaurar Banco de Dados..."),
            [] { Backup::itmBackRestBD(); });
    addItem(bak, QStringLiteral("itmBackRestFI"), QStringLiteral("Restaurar Figuras..."),
            [this]() { Backup::itmBackRestFI(this); });
    addItem(bak, QStringLiteral("itmBackUltimo"), QStringLiteral("Último Backup Banco Dados em"),
            {})
        ->setEnabled(false);
    addItem(bak, QStringLiteral("itmBackData"), QStringLiteral("Data"), {})->setEnabled(false);

    QMenu* info = addMenu(QStringLiteral("mnuInfo"), QStringLiteral("&Info"));
    addOpener(info, QStringLiteral("itmInfoSobre"), QStringLiteral("Sobre..."),
              QStringLiteral("frmInfo"), kKeepMode);

    QAction* sair = bar->addAction(QStringLiteral("&Sair"));
    sair->setObjectName(QStringLiteral("mnuSair"));
    connect(sair, &QAction::triggered, this, [] { Program::end(); });
}

// ---- Toolbar ---------------------------------------------------------------

void frmMDI::buildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setIconSize(QSize(32, 32));

    // The pictures are the program's own (a Qt resource), one for each button.
    struct Button {
        const char* tip;   // nullptr: a separator
        const char* icon;  // its picture in the resource
    };
    const Button table[19] = {
        {"Cadastro de Clientes", "clientes"},
        {"Cadastro de Veículos", "veiculos"},
        {"Cadastro de Peças/Serviços", "pecas"},
        {"Cadastro de Fornecedores", "fornecedores"},
        {nullptr, nullptr},
        {"Entrada de Peças", "entrada-pecas"},
        {"Livro Caixa", "livro-caixa"},
        {"Contas à Pagar/Receber", "contas"},
        {"Cheques", "cheques"},
        {nullptr, nullptr},
        {"Abrir Nova Ordem de Serviço", "abrir-os"},
        {"Fecha Ordem de Serviço", "fechar-os"},
        {nullptr, nullptr},
        {"Novo Orçamento", "orcamento"},
        {nullptr, nullptr},
        {"Relatórios", "relatorios"},
        {"Configurações", "configuracoes"},
        {"Backup", "backup"},
        {"Fechar Programa", "sair"},
    };
    for (int i = 0; i < 19; ++i) {
        const int index = i + 1;
        QAction* a = nullptr;
        if (!table[i].tip) {
            a = toolbar_->addSeparator();
        } else {
            const QString tip = QString::fromUtf8(table[i].tip);
            QIcon icon;
            for (const int px : {32, 64})
                icon.addFile(QStringLiteral(":/toolbar/%1-%2.png")
                                 .arg(QLatin1String(table[i].icon))
                                 .arg(px),
                             QSize(px, px));
            a = toolbar_->addAction(icon, tip);
            a->setToolTip(tip);
            connect(a, &QAction::triggered, this, [this, index]() { Toolbar1_ButtonClick(index); });
        }
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(index));
        buttons_.append(a);
    }
}

QAction* frmMDI::toolbarButton(int index) const {
    return index >= 1 && index <= buttons_.size() ? buttons_.at(index - 1) : nullptr;
}

void frmMDI::Toolbar1_ButtonClick(int index) {
    auto run = [this](const char* itemName) {
        if (QAction* a = item(QString::fromLatin1(itemName))) a->trigger();
    };
    auto popUp = [this](const char* menuName) {
        QMenu* m = menu(QString::fromLatin1(menuName));
        if (!m) return;
        if (menuPopper())
            menuPopper()(m);
        else
            m->exec(QCursor::pos());
    };
    switch (index) {
        case 1:
            run("itmCadaClie");
            break;
        case 2:
            run("itmCadaVeiculos");
            break;
        case 3:
            run("itmCadaPecas");
            break;
        case 4:
            run("itmCadaFornecedores");
            break;
        case 6:
            run("itmMoviEntradaPecas");
            break;
        case 7:
            run("itmMoviCaixa");
            break;
        case 8:
            run("itmMoviContasPR");
            break;
        case 9:
            run("itmMoviCheques");
            break;
        case 11:
            run("itmOSAbrir");
            break;
        case 12:
            run("itmOSFecha");
            break;
        case 14:
            run("itmOSOrcaNovo");
            break;
        case 16:
            popUp("mnuRelatorios");
            break;
        case 17:
            popUp("mnuConfig");
            break;
        case 18:
            popUp("mnuBackup");
            break;
        case 19:
            Program::end();
            break;
        default:
            break;  // the separators
    }
}

// ---- Status bar ------------------------------------------------------------

void frmMDI::buildStatusBar() {
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar"));
    status_->setSizeGripEnabled(false);
    status_->setContextMenuPolicy(Qt::PreventContextMenu);
    setStatusBar(status_);

    const char* names[6] = {"pnlOperador", "pnlTitulo", "pnlNum", "pnlCaps", "pnlData", "pnlHora"};
    const char* texts[6] = {"Operador: ", "", "NUM", "CAPS", "", ""};
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(QString::fromUtf8(texts[i]), status_);
        label->setObjectName(QString::fromLatin1(names[i]));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        panels_[i] = label;
        if (i < 2)
            status_->addWidget(label, i == 1 ? 1 : 0);
        else
            status_->addPermanentWidget(label);
    }
    // The lock keys' state is not something Qt reports; their panels keep
    // their names.
    status_->installEventFilter(this);

    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, this, &frmMDI::updateClock);
    clock_->start(1000);
    updateClock();
}

QLabel* frmMDI::panel(int index) const {
    return index >= 1 && index <= 6 ? panels_[index - 1] : nullptr;
}

void frmMDI::setOperatorPanel(const QString& text, const QString& tag, const QString& toolTip) {
    panels_[0]->setText(text);
    panels_[0]->setProperty("Tag", tag);
    panels_[0]->setToolTip(toolTip);
}

void frmMDI::updateClock() {
    const QDateTime now = QDateTime::currentDateTime();
    panels_[4]->setText(PtBr::date(now.date()));
    panels_[5]->setText(now.time().toString(QStringLiteral("HH:mm")));
}

bool frmMDI::eventFilter(QObject* watched, QEvent* event) {
    if (watched == status_ && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        int button = 0;
        if (e->button() == Qt::LeftButton)
            button = 1;
        else if (e->button() == Qt::RightButton)
            button = 2;
        else if (e->button() == Qt::MiddleButton)
            button = 4;
        int shift = 0;
        if (e->modifiers() & Qt::ShiftModifier) shift |= 1;
        if (e->modifiers() & Qt::ControlModifier) shift |= 2;
        if (e->modifiers() & Qt::AltModifier) shift |= 4;
        StatusBar_MouseDown(button, shift);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMDI::StatusBar_MouseDown(int button, int shift) {
    if (button != 2 || shift != 1) return;
    SqlConsole::ConsoleSQL(BancoDados(), CodOperador);
}

// ---- Load ------------------------------------------------------------------

QString frmMDI::loadCaption() const {
    return NomeEmpresa + QStringLiteral(" - Velutra Trevalis ") + AppVersion;
}

void frmMDI::setCompanyCaption(const QString& name) {
    setWindowTitle(name + QStringLiteral(" - ") + AppTitle + QLatin1Char(' ') + AppVersion);
}

void frmMDI::MDIForm_Load() {
    if (loaded_) return;
    loaded_ = true;

    applyRights();
    setWindowTitle(loadCaption());
    panels_[1]->setText(AppTitle + QLatin1Char(' ') + AppVersion);
    // The workshop's day runs inside this window: it fills the screen, so the
    // menus, toolbar and status bar are all in sight at any resolution (also
    // where no window manager maximises it).
    if (const QScreen* s = screen()) setGeometry(s->availableGeometry());
    showMaximized();
    loadBackground();
    CriarDB(BancoDados());

    // The customisation code switches its items at this load only.
    const QString code = config(QStringLiteral("Personalizacao"));
    item(QStringLiteral("itmMoviOrigem"))->setVisible(code == QStringLiteral("1-1"));
    item(QStringLiteral("itmOSImprimirNota"))->setVisible(code == QStringLiteral("2-2"));

    showBackupReminder();

    const QString last = config(QStringLiteral("LastBackup"));
    const QDateTime moment = lastBackupMoment(last);
    item(QStringLiteral("itmBackData"))->setText(moment.isValid() ? PtBr::dateTime(moment) : last);

    showDueNotices();
}

void frmMDI::applyRights() {
    if (Operator::isAdministrator()) return;
    for (const char* name : {"mnuMovimentacoes", "mnuConfig", "mnuRelatorios"}) {
        QMenu* m = menu(QString::fromLatin1(name));
        m->menuAction()->setEnabled(false);
        m->setEnabled(false);
    }
    for (int index : {6, 7, 8, 9, 15, 16, 17}) toolbarButton(index)->setEnabled(false);
}

void frmMDI::loadBackground() {
    hasBackground_ = false;
    if (config(QStringLiteral("DesativarGraficos")) != QStringLiteral("N")) return;
    QString relative = ArquivoFundo;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/'))) relative.remove(0, 1);
    if (relative.isEmpty()) return;
    const QPixmap picture(Program::path(relative));
    if (picture.isNull()) return;  // missing or unreadable: a plain background
    mdi_->setBackground(QBrush(picture));
    hasBackground_ = true;
}

qint64 frmMDI::daysSinceBackup(const QDateTime& lastBackup, const QDate& today) {
    return PtBr::daysBetween(lastBackup.date(), today);
}

bool frmMDI::backupReminderDue(const QString& backupDias, qint64 days) {
    return PtBr::val(backupDias) <= static_cast<double>(days);
}

void frmMDI::showBackupReminder() {
    if (config(QStringLiteral("AvisaBackup")) != QStringLiteral("S")) return;
    const QDateTime last = lastBackupMoment(config(QStringLiteral("LastBackup")));
    if (!last.isValid()) return;
    const qint64 days = daysSinceBackup(last, QDate::currentDate());
    if (!backupReminderDue(config(QStringLiteral("BackupDias")), days)) return;
    MsgBox(QStringLiteral("Por favor, realize um backup do sistema, última base de dados salva em"
                          "\r\n") +
               PtBr::dateTime(last) + QStringLiteral(" - ") + QString::number(days) +
               QStringLiteral(" dias atrás."),
           MsgButtons::OK, MsgIcon::Information);
}

bool frmMDI::dueNoticesPending(Database& db, const QDate& today) {
    return DueNotices::pending(db, today);
}

void frmMDI::showDueNotices() {
    if (config(QStringLiteral("ExibeAviso")) != QStringLiteral("S")) return;
    // The notices window lists what is due by itself; without it there is
    // nothing to show.
    if (!Forms::isRegistered(QStringLiteral("frmInfoAviso"))) return;
    if (!dueNoticesPending(BancoDados(), QDate::currentDate())) return;
    QApplication::beep();
    if (Form* f = Forms::get(QStringLiteral("frmInfoAviso"))) Forms::show(f);
}

// ---- Other windows ---------------------------------------------------------

void frmMDI::openOperatorsWindow() {
    // The operators window is a modal dialog: the main window waits for it.
    ModoAbertura = ModoNormal;
    frmSenhaManut::runModal();
}

QAction* frmMDI::item(const QString& name) const { return findChild<QAction*>(name); }

QMenu* frmMDI::menu(const QString& name) const { return findChild<QMenu*>(name); }

// ---- Closing ---------------------------------------------------------------

void frmMDI::closeEvent(QCloseEvent* event) {
    // The child windows close with the main window; one that refuses keeps
    // the program running.
    if (!Forms::closeAll()) {
        event->ignore();
        return;
    }
    event->accept();
    Program::end();
}
