/*
 * Builds and runs the main MDI window: its menus from static tables of entries, a 19-button
 * toolbar that runs menu items or pops menus up, and a six-panel status bar with a clock. Menus
 * and toolbar meet only through object names: buttons trigger the QAction or pop the QMenu found
 * by findChild. MDIForm_Load also finds items by name to disable, hide or relabel them. instance()
 * creates the window and runs MDIForm_Load once, which applies the operator's rights, prepares the
 * data file and shows the backup and due-date reminders. Closing asks every child window to close
 * first.
 */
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
#include "ledgers/PaymentLinks.h"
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

// A QPointer, so it turns null by itself when the window is destroyed, and instance() then builds
// a new one.
QPointer<frmMDI>& theInstance() {
    static QPointer<frmMDI> instance;
    return instance;
}

// Empty unless set through setMenuPopper; Toolbar1_ButtonClick then pops menus with exec at the
// cursor.
std::function<void(QMenu*)>& menuPopper() {
    static std::function<void(QMenu*)> popper;
    return popper;
}

// Every setting this window reads is in the [Config] section.
QString config(const QString& key) { return ReadIni(QStringLiteral("Config"), key); }

// The date and time of [Config] LastBackup ("dd/mm/yyyy hh:mm:ss"); a date
// alone counts from its midnight. Invalid when the text is not a date.
QDateTime lastBackupMoment(const QString& text) {
    // The trimmed text is first taken as day, month, year and 24-hour time in exactly this layout;
    // anything else falls to PtBr::parseDate and gets midnight.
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
    // The mode is written to ModoAbertura before the window is fetched, so a window loading now
    // reads this item's mode; kKeepMode leaves the previous value in place.
    if (mode != kKeepMode) ModoAbertura = static_cast<qint16>(mode);
    if (Form* f = Forms::get(form)) Forms::show(f);
}

// The toolbar's buttons, 1 to 19: a button runs a menu item or pops a menu
// up, so the two never disagree.
struct Button {
    const char* tip;   // nullptr: a separator
    const char* icon;  // its picture in the resource
    const char* item;  // the menu item it runs
    const char* menu;  // or the menu it pops up
};
// An entry's position is its button number minus one; separators keep their places so the numbers
// match the Toolbar1_N names and applyRights' list. Each entry other than a separator names either
// an item or a menu.
constexpr Button kButtons[19] = {
    {"Cadastro de Clientes", "clientes", "itmCadaClie", nullptr},
    {"Cadastro de Veículos", "veiculos", "itmCadaVeiculos", nullptr},
    {"Cadastro de Peças/Serviços", "pecas", "itmCadaPecas", nullptr},
    {"Cadastro de Fornecedores", "fornecedores", "itmCadaFornecedores", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {"Entrada de Peças", "entrada-pecas", "itmMoviEntradaPecas", nullptr},
    {"Livro Caixa", "livro-caixa", "itmMoviCaixa", nullptr},
    {"Contas à Pagar/Receber", "contas", "itmMoviContasPR", nullptr},
    {"Cheques", "cheques", "itmMoviCheques", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {"Abrir Nova Ordem de Serviço", "abrir-os", "itmOSAbrir", nullptr},
    {"Fecha Ordem de Serviço", "fechar-os", "itmOSFecha", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {"Novo Orçamento", "orcamento", "itmOSOrcaNovo", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {"Relatórios", "relatorios", nullptr, "mnuRelatorios"},
    {"Configurações", "configuracoes", nullptr, "mnuConfig"},
    {"Backup", "backup", nullptr, "mnuBackup"},
    {"Fechar Programa", "sair", "mnuSair", nullptr},
};

}  // namespace

// An item of a menu's table: a window it opens (with the mode it opens in,
// or kKeepMode), a setting it asks for on the spot, or, without a caption, a
// separator of that name.
struct frmMDI::MenuEntry {
    const char* name;
    const char* caption;
    const char* form = nullptr;
    int mode = kKeepMode;
    // Called on the spot for an entry without a form; addEntries does not look at its Result.
    ConfigMenu::Result (*setting)() = nullptr;
};

frmMDI::frmMDI() {
    setObjectName(QStringLiteral("frmMDI"));
    // Only the first window becomes the instance; a second one built directly leaves it unchanged.
    if (!theInstance()) theInstance() = this;
    // A right-click on the toolbar or the status bar must not bring up Qt's
    // own toolbar menu: the status bar's right-click belongs to the console.
    setContextMenuPolicy(Qt::PreventContextMenu);

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdi_);
    // Forms opens its windows inside this area; the destructor takes it back.
    Forms::setMdiArea(mdi_);

    buildMenus();
    buildToolbar();
    buildStatusBar();
    resize(1024, 740);
}

frmMDI::~frmMDI() {
    // Cleared only while Forms still holds this area, so a later main window's area is not
    // dropped.
    if (Forms::mdiArea() == mdi_) Forms::setMdiArea(nullptr);
}

frmMDI* frmMDI::instance() {
    // Built only when none exists, including after the last one was destroyed.
    if (!theInstance()) new frmMDI();
    frmMDI* w = theInstance();
    // Called on every access; loaded_ makes every call after the first return at once.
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
    // An empty handler gives an item that does nothing when triggered, as the two backup labels
    // are.
    if (handler) connect(a, &QAction::triggered, this, [handler]() { handler(); });
    return a;
}

QAction* frmMDI::addOpener(QMenu* menu, const QString& name, const QString& caption,
                           const QString& form, int mode) {
    // The form's name and the mode are captured by value in the item's handler.
    return addItem(menu, name, caption, [form, mode]() { openWindow(form, mode); });
}

void frmMDI::addEntries(QMenu* menu, std::span<const MenuEntry> entries) {
    for (const MenuEntry& e : entries) {
        const QString name = QString::fromLatin1(e.name);
        // A null caption marks a separator; the entry's name still goes on the separator's action.
        if (!e.caption) {
            menu->addSeparator()->setObjectName(name);
        } else if (e.form) {
            addOpener(menu, name, QString::fromUtf8(e.caption), QString::fromLatin1(e.form),
                      e.mode);
        } else {
            // Taken out of the entry so the lambda holds only the function pointer.
            ConfigMenu::Result (*setting)() = e.setting;
            addItem(menu, name, QString::fromUtf8(e.caption), [setting] { setting(); });
        }
    }
}

void frmMDI::buildMenus() {
    QMenuBar* bar = menuBar();
    auto addMenu = [bar](const char* name, const char* caption) {
        QMenu* m = bar->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromLatin1(name));
        // The menu and its menu action share one name: menu() finds the QMenu and item() the
        // QAction, told apart by type.
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };

    // One item a line: each table reads as its menu does.
    // clang-format off
    static constexpr MenuEntry cadastro[] = {
        {"itmCadaClie", "Cadastro de &Clientes...", "frmCadaCliente", ModoNormal},
        {"itmCadaVeiculos", "Cadastro de &Veiculos...", "frmCadaVeiculos", ModoNormal},
        {"itmCadaPecas", "Cadastro de &Peças/Serviços...", "frmCadaPecas", ModoNormal},
        {"itmCadaFornecedores", "Cadastro de &Fornecedores...", "frmCadaFornecedor", ModoNormal},
    };
    static constexpr MenuEntry movimentacoes[] = {
        {"itmMoviEntradaPecas", "&Entrada de Peças...", "frmMoviEntradaPeca", ModoNormal},
        {"itmMoviEntradaPecasConsultar", "Consulta &Entrada de Peças Geral...", "frmMoviEntradaPecaConsulta", ModoNormal},
        {"itmMoviConsEntrPecaFornecedor", "Consulta &Entrada de Peças Fornecedor...", "frmRelaSelecaoNotasEntradas", ModoConsultaNotasFornecedor},
        {"itmMoviEstoque", "E&stoque...", "frmMoviEstoque", ModoNormal},
        {"itmMoviCaixa", "&Livro Caixa...", "frmMoviCaixa", ModoNormal},
        {"itmMoviContasPR", "&Contas a Pagar/Receber...", "frmMoviContasPR", ModoNormal},
        {"itmMoviCheques", "&Relação de Cheques...", "frmMoviCheques", ModoNormal},
        {"itmMoviFiado", "&Ordens de Serviços Pendentes...", "frmMoviFiados", ModoNormal},
        {"itmMoviClientePendente", "Clientes com &Pendências...", "frmMoviFiadosConta", ModoClientesPendentes},
        {"itmMoviOrigem", "Livro de Origem...", "frmMoviLivroOrigem", ModoNormal},
    };
    static constexpr MenuEntry ordens[] = {
        {"itmOSAbrir", "&Abrir O.S. ...", "frmOSAbre", ModoNormal},
        {"itmOSConsultar", "&Consultar O.S. ...", "frmOSConsulta", ModoNormal},
        {"itmOSAltera", "Alterar/&Excluir O.S. ...", "frmOSAltera", ModoNormal},
        {"itmOSFecha", "&Fechar O.S. ...", "frmOSConsulta", ModoFechaOS},
        {"itmOSImprimirNota", "Imprimir Nota...", "frmNota", kKeepMode},
    };
    static constexpr MenuEntry orcamentos[] = {
        {"itmOSOrcaNovo", "&Novo Orçamento...", "frmOSOrcaNovo", ModoNormal},
        {"itmOSOrcaConsulta", "&Consultar Orçamento...", "frmOSOrcaConsulta", ModoNormal},
        {"itmOSOrcaAltera", "&Alterar/Excluir Orçamento...", "frmOSOrcaAltera", ModoNormal},
    };
    static constexpr MenuEntry relatorios[] = {
        {"itmRelaNotaEntradaUmFornecedor", "&Notas de Entrada de um Fornecedor...", "frmRelaSelecaoNotasEntradas", ModoNormal},
        {"itmRelaEstoqueGeralPecas", "&Estoque Geral de Peças...", "frmRelatorio", ModoRelaEstoqueGeral},
        {"itmRelaListaCompras", "Lis&ta de Compras...", "frmRelatorio", ModoRelaCompras},
        {"itmRelaListaPecas", "Lista de Peças / Serviços...", "frmRelatorio", ModoRelaPecas},
        {"itmRelaPecaServVendidos", "Peças/Serviços Vendidos...", "frmRelaSelecaoPecas", kKeepMode},
        {"itmRelaVencimentosContas", "&Vencimentos de Contas...", "frmInfoAviso", ModoNormal},
        {"itmRelaOrdensServicos", "&Ordens de Serviços...", "frmRelaSelecaoOS", ModoNormal},
        {"itmRelaContasPagarReceber", "&Contas à Pagar/Receber...", "frmRelaSelecaoContasPR", ModoRelaContas},
        {"itmRelaListaDevedores", "&Lista de Devedores...", "frmRelatorio", ModoRelaDevedores},
        {"itmRelaCheques", "C&heques...", "frmRelaSelecaoCheques", ModoRelaCheques},
        {"itmRelaLivroCaixa", "Livro Cai&xa...", "frmMoviCaixa", ModoRelaLivroCaixa},
        {"itmRelaVisitas", "V&isitas de Clientes...", "frmRelatorio", ModoRelaVisitasClientes},
        {"itmRelaVeiculos", "Visitas de Veíc&ulos...", "frmRelatorio", ModoRelaVisitasVeiculos},
        {"itmRelaNiver", "Aniversariantes do Mês...", "frmRelatorio", ModoRelaAniversariantes},
        {"itmRelaBalanco", "&Balanço Geral...", "frmBalanco", ModoNormal},
    };
    using namespace ConfigMenu;
    static constexpr MenuEntry configuracoes[] = {
        {"itmConfigEndereco", "&Endereço...", nullptr, kKeepMode, itmConfigEndereco},
        {"itmConfigBairro", "Ba&irro - Cidade - UF", nullptr, kKeepMode, itmConfigBairro},
        {"itmConfigTelefone", "Tele&fone...", nullptr, kKeepMode, itmConfigTelefone},
        {"itmConfigLogo", "&Logo...", "frmConfigLogo", ModoNormal},
        {"Separador0", nullptr},
        {"itmConfigTaxaJuros", "&Taxa de Juros Mensal...", nullptr, kKeepMode, itmConfigTaxaJuros},
        {"itmConfigDesconto", "&Desconto máximo permitido...", nullptr, kKeepMode, itmConfigDesconto},
        {"itmConfigBloquearLC", "&Bloquear Limite de Crédito...", nullptr, kKeepMode, itmConfigBloquearLC},
        {"itmConfigCEP", "B&uscar Endereço pelo CEP...", nullptr, kKeepMode, itmConfigCEP},
        {"itmConfigAutoComplete", "Ativar Função &Autocompletar...", nullptr, kKeepMode, itmConfigAutoComplete},
        {"itmConfigAvisaVencimentoContas", "Avisar Vencimento de Contas...", nullptr, kKeepMode, itmConfigAvisaVencimentoContas},
        {"itmConfigAvisaBackup", "Avisar Quando Fazer Backup...", nullptr, kKeepMode, itmConfigAvisaBackup},
        {"itmConfigLancarReg", "Lançar Reg. Aut. C.R. no Livro Caixa...", nullptr, kKeepMode, itmConfigLancarReg},
        {"itmConfigCadastroAutomatico", "Preenchimento Cadastro Automático...", nullptr, kKeepMode, itmConfigCadastroAutomatico},
        {"itmConfigLayoutOS", "Cód. Layout Impressão O.S. ...", nullptr, kKeepMode, itmConfigLayoutOS},
        {"itmConfigPrintFormaPagtoOs", "Imprime Forma Pagto. O.S. ...", nullptr, kKeepMode, itmConfigPrintFormaPagtoOs},
        {"itmConfigPersonalizacao", "Código de &Personalização...", nullptr, kKeepMode, itmConfigPersonalizacao},
        {"Separador1", nullptr},
        {"itmConfigOrcamento", "&Orçamento...", "frmConfigOrcamento", kKeepMode},
    };
    // clang-format on

    addEntries(addMenu("mnuCadastro", "&Cadastro"), cadastro);
    addEntries(addMenu("mnuMovimentacoes", "&Movimentações"), movimentacoes);
    addEntries(addMenu("mnuOS", "&Ordem de Serviço"), ordens);
    // Hidden until MDIForm_Load reads the customisation code.
    item(QStringLiteral("itmOSImprimirNota"))->setVisible(false);
    addEntries(addMenu("mnuOrcamento", "Or&çamentos"), orcamentos);
    addEntries(addMenu("mnuRelatorios", "&Relatórios"), relatorios);

    QMenu* cfg = addMenu("mnuConfig", "Confi&gurações");
    // The workshop's name is also the window's caption.
    addItem(cfg, QStringLiteral("itmConfigNome"), QStringLiteral("&Nome Empresa..."), [this]() {
        // Only a saved name changes the caption; a cancelled dialog leaves it as it was.
        if (itmConfigNome() == Result::Saved) setCompanyCaption(NomeEmpresa);
    });
    addEntries(cfg, configuracoes);
    addItem(cfg, QStringLiteral("itmConfigSenha"), QStringLiteral("&Manutenção de Senha..."),
            [this]() { openOperatorsWindow(); });

    QMenu* bak = addMenu("mnuBackup", "&Backup");
    addItem(bak, QStringLiteral("itmBackBackBD"), QStringLiteral("Fazer Backup Banco de Dados..."),
            [this]() { Backup::itmBackBackBD(this); });
    addItem(bak, QStringLiteral("itmBackBackFI"), QStringLiteral("Fazer Backup Figuras..."),
            [this]() { Backup::itmBackBackFI(this); });
    addItem(bak, QStringLiteral("itmBackRestBD"), QStringLiteral("Restaurar Banco de Dados..."),
            [] { Backup::itmBackRestBD(); });
    addItem(bak, QStringLiteral("itmBackRestFI"), QStringLiteral("Restaurar Figuras..."),
            [this]() { Backup::itmBackRestFI(this); });
    // This and the next item only show text and stay disabled; MDIForm_Load writes the last
    // backup's moment into itmBackData.
    addItem(bak, QStringLiteral("itmBackUltimo"), QStringLiteral("Último Backup Banco Dados em"),
            {})
        ->setEnabled(false);
    addItem(bak, QStringLiteral("itmBackData"), QStringLiteral("Data"), {})->setEnabled(false);

    QMenu* info = addMenu("mnuInfo", "&Info");
    addOpener(info, QStringLiteral("itmInfoSobre"), QStringLiteral("Sobre..."),
              QStringLiteral("frmInfo"), kKeepMode);

    QAction* sair = bar->addAction(QStringLiteral("&Sair"));
    sair->setObjectName(QStringLiteral("mnuSair"));
    // Sair is an action on the menu bar itself, not inside a menu; toolbar button 19 runs it
    // through its name mnuSair.
    connect(sair, &QAction::triggered, this, [] { Program::end(); });
}

// ---- Toolbar ---------------------------------------------------------------

void frmMDI::buildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    // Keeps Qt's toolbar menu, which offers to hide the toolbar, from appearing.
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setIconSize(QSize(32, 32));

    // The pictures are the program's own (a Qt resource), one for each button.
    for (int i = 0; i < 19; ++i) {
        // Buttons are numbered from 1, as Toolbar1_ButtonClick and toolbarButton expect.
        const int index = i + 1;
        const Button& b = kButtons[i];
        QAction* a = nullptr;
        if (!b.tip) {
            a = toolbar_->addSeparator();
        } else {
            const QString tip = QString::fromUtf8(b.tip);
            QIcon icon;
            // Both sizes go into one icon: for "clientes" the files are :/toolbar/clientes-32.png
            // and :/toolbar/clientes-64.png, and Qt picks the closer one for the size it draws.
            for (const int px : {32, 64})
                icon.addFile(
                    QStringLiteral(":/toolbar/%1-%2.png").arg(QLatin1String(b.icon)).arg(px),
                    QSize(px, px));
            a = toolbar_->addAction(icon, tip);
            a->setToolTip(tip);
            connect(a, &QAction::triggered, this, [this, index]() { Toolbar1_ButtonClick(index); });
        }
        // Separators also get a name and a place in buttons_, so buttons_.at(i - 1) is always
        // button i.
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(index));
        buttons_.append(a);
    }
}

QAction* frmMDI::toolbarButton(int index) const {
    // An index below 1 or beyond the buttons built gives nullptr.
    return index >= 1 && index <= buttons_.size() ? buttons_.at(index - 1) : nullptr;
}

void frmMDI::Toolbar1_ButtonClick(int index) {
    // kButtons has 19 entries; any other index does nothing, and so does a separator's index,
    // which has neither item nor menu.
    if (index < 1 || index > 19) return;
    const Button& b = kButtons[index - 1];
    if (b.item) {
        // Runs the menu item's own action by its name, so the button and the item cannot do
        // different things; a name not found does nothing.
        if (QAction* a = item(QString::fromLatin1(b.item))) a->trigger();
    } else if (b.menu) {
        QMenu* m = menu(QString::fromLatin1(b.menu));
        if (!m) return;
        // The installed popper replaces exec, which would block until the menu closes.
        if (menuPopper())
            menuPopper()(m);
        else
            m->exec(QCursor::pos());
    }
}

// ---- Status bar ------------------------------------------------------------

void frmMDI::buildStatusBar() {
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar"));
    status_->setSizeGripEnabled(false);
    status_->setContextMenuPolicy(Qt::PreventContextMenu);
    setStatusBar(status_);

    // Panels 1 to 6 in this order; the first two sit on the left with Titulo taking the spare
    // width, and the last four are permanent on the right.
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
    // Filled once right away, so the date and time are not empty during the first second.
    updateClock();
}

QLabel* frmMDI::panel(int index) const {
    return index >= 1 && index <= 6 ? panels_[index - 1] : nullptr;
}

void frmMDI::setOperatorPanel(const QString& text, const QString& tag, const QString& toolTip) {
    // panels_[0] is panel 1, the operator's.
    panels_[0]->setText(text);
    // Tag is set as a dynamic property of the label.
    panels_[0]->setProperty("Tag", tag);
    panels_[0]->setToolTip(toolTip);
}

void frmMDI::updateClock() {
    const QDateTime now = QDateTime::currentDateTime();
    panels_[4]->setText(PtBr::date(now.date()));
    // Hours and minutes only, so the text refreshed each second changes once a minute.
    panels_[5]->setText(now.time().toString(QStringLiteral("HH:mm")));
}

bool frmMDI::eventFilter(QObject* watched, QEvent* event) {
    if (watched == status_ && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        // The button and the modifiers become bit codes: left 1, right 2, middle 4; Shift 1, Ctrl
        // 2 and Alt 4, added together.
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
        // Every press on the status bar is consumed here, whatever the button.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMDI::StatusBar_MouseDown(int button, int shift) {
    // Only a right click with Shift alone opens the console: Shift+Ctrl gives shift 3 and does
    // nothing.
    if (button != 2 || shift != 1) return;
    // The console gets the open data file and the current operator's code.
    SqlConsole::ConsoleSQL(BancoDados(), CodOperador);
}

// ---- Load ------------------------------------------------------------------

QString frmMDI::loadCaption() const {
    // Used only at the first load; a later name change goes through setCompanyCaption, which
    // builds the caption from AppTitle instead of this fixed text.
    return NomeEmpresa + QStringLiteral(" - Velutra Trevalis ") + AppVersion;
}

void frmMDI::setCompanyCaption(const QString& name) {
    setWindowTitle(name + QStringLiteral(" - ") + AppTitle + QLatin1Char(' ') + AppVersion);
}

void frmMDI::MDIForm_Load() {
    // Set before any step, so any later call returns at once, even one made while a reminder's
    // message box is open.
    if (loaded_) return;
    loaded_ = true;

    // Rights are applied before the window is shown.
    applyRights();
    setWindowTitle(loadCaption());
    panels_[1]->setText(AppTitle + QLatin1Char(' ') + AppVersion);
    // The workshop's day runs inside this window: it fills the screen, so the
    // menus, toolbar and status bar are all in sight at any resolution (also
    // where no window manager maximises it).
    if (const QScreen* s = screen()) setGeometry(s->availableGeometry());
    showMaximized();
    loadBackground();
    // CriarDB runs on the open data file before the linking, so the linking finds its tables in
    // this version's form.
    CriarDB(BancoDados());
    // A new file is marked linked before any payment is written (a file of an
    // earlier version was linked by the start-up, which shows a failure in its
    // log); rows the linking left alone are linked by the windows when first
    // acted on.
    PaymentLinks::linkEarlierRows(BancoDados());

    // The customisation code switches its items at this load only.
    const QString code = config(QStringLiteral("Personalizacao"));
    // Only exact codes count: "1-1" shows the Livro de Origem item and "2-2" the note printing
    // item; any other code hides both.
    item(QStringLiteral("itmMoviOrigem"))->setVisible(code == QStringLiteral("1-1"));
    item(QStringLiteral("itmOSImprimirNota"))->setVisible(code == QStringLiteral("2-2"));

    showBackupReminder();

    const QString last = config(QStringLiteral("LastBackup"));
    const QDateTime moment = lastBackupMoment(last);
    // A text that is not a date is shown as it is stored.
    item(QStringLiteral("itmBackData"))->setText(moment.isValid() ? PtBr::dateTime(moment) : last);

    showDueNotices();
}

void frmMDI::applyRights() {
    // Administrators keep every menu and button enabled.
    if (Operator::isAdministrator()) return;
    for (const char* name : {"mnuMovimentacoes", "mnuConfig", "mnuRelatorios"}) {
        QMenu* m = menu(QString::fromLatin1(name));
        // Both the menu's entry in the bar and the menu itself are disabled.
        m->menuAction()->setEnabled(false);
        m->setEnabled(false);
    }
    // Among them are the buttons for the Movimentações items (6 to 9) and the Relatórios (16) and
    // Configurações (17) menus, which would otherwise reach what the disabled menus hold.
    for (int index : {6, 7, 8, 9, 15, 16, 17}) toolbarButton(index)->setEnabled(false);
}

void frmMDI::loadBackground() {
    // Reset first, so any early return leaves the flag false.
    hasBackground_ = false;
    // The picture is used only when the setting is exactly "N"; any other value keeps the plain
    // background.
    if (config(QStringLiteral("DesativarGraficos")) != QStringLiteral("N")) return;
    QString relative = ArquivoFundo;
    // Backslashes become slashes and leading slashes are dropped, so "\imagens\fundo.jpg" becomes
    // "imagens/fundo.jpg" under the program folder.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/'))) relative.remove(0, 1);
    if (relative.isEmpty()) return;
    const QPixmap picture(Program::path(relative));
    if (picture.isNull()) return;  // missing or unreadable: a plain background
    mdi_->setBackground(QBrush(picture));
    hasBackground_ = true;
}

qint64 frmMDI::daysSinceBackup(const QDateTime& lastBackup, const QDate& today) {
    // Only the date of the last backup is passed, so its time of day plays no part in the count.
    return PtBr::daysBetween(lastBackup.date(), today);
}

bool frmMDI::backupReminderDue(const QString& backupDias, qint64 days) {
    // Due once the days reach the setting: with BackupDias "7", 7 days reminds and 6 does not.
    return PtBr::val(backupDias) <= static_cast<double>(days);
}

void frmMDI::showBackupReminder() {
    if (config(QStringLiteral("AvisaBackup")) != QStringLiteral("S")) return;
    const QDateTime last = lastBackupMoment(config(QStringLiteral("LastBackup")));
    // A LastBackup that is not a date gives no reminder.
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
    // Checked against today's date; the notices window lists the due items itself.
    if (!dueNoticesPending(BancoDados(), QDate::currentDate())) return;
    // The beep comes before the notices window appears.
    QApplication::beep();
    if (Form* f = Forms::get(QStringLiteral("frmInfoAviso"))) Forms::show(f);
}

// ---- Other windows ---------------------------------------------------------

void frmMDI::openOperatorsWindow() {
    // The operators window is a modal dialog: the main window waits for it.
    ModoAbertura = ModoNormal;
    // runModal returns only when the operators window closes.
    frmSenhaManut::runModal();
}

// Searches every descendant by object name; a name that was never built gives nullptr.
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
    // Reached only after every child window has closed; the Sair item ends the program through the
    // same call.
    Program::end();
}
