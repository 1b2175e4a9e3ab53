#include "shell/frmRelaPreVisualiza.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/ChangeLabel.h"
#include "platform/Forms.h"
#include "platform/PicturePrintSurface.h"
#include "platform/PrinterPrintSurface.h"
#include "platform/SystemPrinter.h"
#include "platform/WindowBuild.h"
#include "shell/PrintRequest.h"

VELUTRA_REGISTER_FORM(frmRelaPreVisualiza)

namespace {

// One page of the drawing, the whole sheet: it replays its picture scaled to
// its own size, so the page is never turned into a bitmap. The drawing starts
// at the printable area, the sheet's margins away from its edges, and what it
// draws past that area shows on the margin as it does on paper. A page of a
// printout drawn page by page gets its picture from `source` when it is first
// painted.
class PreviewPage : public QWidget {
  public:
    using Source = std::shared_ptr<const std::function<QPicture(int page)>>;

    PreviewPage(QWidget* parent, const QPicture& picture, const PrintSurface::Sheet& sheet)
        : QWidget(parent), picture_(picture), sheet_(sheet) {
        setUp();
    }
    PreviewPage(QWidget* parent, Source source, int page, const PrintSurface::Sheet& sheet)
        : QWidget(parent), sheet_(sheet), source_(std::move(source)), page_(page) {
        setUp();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (source_) {
            picture_ = (*source_)(page_);
            source_.reset();
        }
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        const QSizeF sheet = sheet_.sizeMm();
        if (picture_.isNull() || sheet.isEmpty()) return;
        const double kx = width() / sheet.width();
        const double ky = height() / sheet.height();
        const QRectF printable(sheet_.marginsMm.left() * kx, sheet_.marginsMm.top() * ky,
                               sheet_.printableMm.width() * kx, sheet_.printableMm.height() * ky);
        PicturePrintSurface::renderPage(p, picture_, sheet_.printableMm, printable);
    }

  private:
    void setUp() {
        setObjectName(QStringLiteral("pic"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QPicture picture_;
    PrintSurface::Sheet sheet_;
    Source source_;  // set until the page is drawn
    int page_ = 0;
};

// The scroll bars' fixed maxima (twips) for upright pages and for turned ones.
constexpr int kLeftMaximum = 1760;
constexpr int kTopMaximum = 12100;
constexpr int kLeftMaximumTurned = 8066;
constexpr int kTopMaximumTurned = 7137;
// The grey border the bars' minimum leaves around the sheet (twips).
constexpr int kBorder = 176;

QPushButton* pictureButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon,
                           const QString& tip) {
    QPushButton* b = WindowBuild::iconButton(parent, name, icon);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setMinimumSize(40, 36);
    return b;
}

QLabel* boldLabel(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

int labelNumber(const QLabel* label) {
    bool ok = false;
    const int n = label->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The frame has no maximise button (the page size is fixed), and no minimise button either.
void fixFrameButtons(Form* form) {
    QMdiSubWindow* sub = form->subWindow();
    if (!sub) return;
    const Qt::WindowFlags wanted = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (sub->windowFlags() == wanted) return;
    sub->setWindowFlags(wanted);
    sub->show();  // a change of flags hides the frame
}

}  // namespace

frmRelaPreVisualiza::frmRelaPreVisualiza() {
    auto* top = new QHBoxLayout;
    btnBack_ = pictureButton(this, QStringLiteral("btnBack"), QStyle::SP_ArrowBack,
                             QStringLiteral("Página Anterior"));
    btnNext_ = pictureButton(this, QStringLiteral("btnNext"), QStyle::SP_ArrowForward,
                             QStringLiteral("Próxima Página"));
    btnPrint_ = pictureButton(this, QStringLiteral("btnPrint"), QStyle::SP_DialogSaveButton,
                              QStringLiteral("Imprime o relatório"));
    btnVoltar_ = pictureButton(this, QStringLiteral("btnVoltar"), QStyle::SP_DialogCloseButton,
                               QStringLiteral("Clique aqui para Voltar à Tela Anterior"));
    for (QPushButton* b : {btnBack_, btnNext_, btnPrint_, btnVoltar_}) top->addWidget(b);
    top->addSpacing(12);

    lblPrinter_ = boldLabel(this, QString());
    lblPrinter_->setObjectName(QStringLiteral("lblPrinter"));
    lblPagina_ = new ChangeLabel(QStringLiteral("1"), this);
    lblPagina_->setObjectName(QStringLiteral("lblPagina"));
    lblPaginas_ = new ChangeLabel(QStringLiteral("1"), this);
    lblPaginas_->setObjectName(QStringLiteral("lblPaginas"));
    auto* info = new QGridLayout;
    info->addWidget(boldLabel(this, QStringLiteral("Impressora:")), 0, 0);
    info->addWidget(lblPrinter_, 0, 1, 1, 3);
    info->addWidget(boldLabel(this, QStringLiteral("Página Atual:")), 1, 0);
    info->addWidget(lblPagina_, 1, 1);
    info->addWidget(boldLabel(this, QStringLiteral("Número de Páginas:")), 1, 2);
    info->addWidget(lblPaginas_, 1, 3);
    info->setColumnStretch(4, 1);
    top->addLayout(info, 1);

    // The grey viewing area holds the white sheet, which the scroll bars move.
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("Area"));
    area_->setAutoFillBackground(true);
    QPalette grey = area_->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    area_->setPalette(grey);
    area_->setMinimumSize(400, 300);

    papel_ = new QWidget(area_);
    papel_->setObjectName(QStringLiteral("Papel"));
    papel_->setAutoFillBackground(true);
    QPalette white = papel_->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    papel_->setPalette(white);
    // The wheel over the sheet and its pages reaches the grey area, which
    // scrolls and turns the pages.
    papel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    area_->installEventFilter(this);

    barraLeft_ = new QScrollBar(Qt::Horizontal, this);
    barraLeft_->setObjectName(QStringLiteral("barraLeft"));
    barraLeft_->setRange(-176, 1760);
    barraLeft_->setSingleStep(1200);
    barraLeft_->setPageStep(1200);
    barraLeft_->setValue(-176);
    barraTop_ = new QScrollBar(Qt::Vertical, this);
    barraTop_->setObjectName(QStringLiteral("barraTop"));
    barraTop_->setRange(-176, 12100);
    barraTop_->setSingleStep(1200);
    barraTop_->setPageStep(1200);
    barraTop_->setValue(-176);
    auto* corner = new QWidget(this);
    corner->setObjectName(QStringLiteral("Picture1"));
    corner->setFixedSize(barraTop_->sizeHint().width(), barraLeft_->sizeHint().height());

    auto* view = new QGridLayout;
    view->setSpacing(0);
    view->addWidget(area_, 0, 0);
    view->addWidget(barraTop_, 0, 1);
    view->addWidget(barraLeft_, 1, 0);
    view->addWidget(corner, 1, 1);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(view, 1);
    resize(sizeHint());

    setCancelButton(btnVoltar_);
    connect(btnBack_, &QPushButton::clicked, this, [this] { btnBack_Click(); });
    connect(btnNext_, &QPushButton::clicked, this, [this] { btnNext_Click(); });
    connect(btnPrint_, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnVoltar_, &QPushButton::clicked, this, [this] { btnVoltar_Click(); });
    connect(lblPagina_, &ChangeLabel::changed, this, [this] { lblPagina_Change(); });
    connect(barraLeft_, &QScrollBar::valueChanged, this, [this] { barraLeft_Change(); });
    connect(barraTop_, &QScrollBar::valueChanged, this, [this] { barraTop_Change(); });
}

frmRelaPreVisualiza::~frmRelaPreVisualiza() = default;

int frmRelaPreVisualiza::toPixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

void frmRelaPreVisualiza::Form_Load() {
    const QString printer = PrinterInfo::currentPrinter();
    // The sheets as the printer's own job has them, upright and turned.
    if (std::shared_ptr<PrintSurface> job = SystemPrinter::open(printer))
        sheets_ = PicturePrintSurface::sheetsOf(*job);
    const QSizeF mm = sheets_.portrait.sizeMm();
    printerPageTw_ = QSizeF(mm.width() * kTwipsPerMm, mm.height() * kTwipsPerMm);
    pageTw_ = printerPageTw_;

    template_ = new PreviewPage(papel_, QPicture(), sheets_.portrait);
    template_->setProperty("index", 0);
    template_->setGeometry(0, 0, toPixels(pageTw_.width()), toPixels(pageTw_.height()));
    template_->hide();
    setPaperSizeTwips(printerPageTw_.width() + 250, printerPageTw_.height());

    lblPrinter_->setText(printer);
    CentreForm(this, 0);
    setWindowTitle(NomeEmpresa + QStringLiteral(" [Pré-Visualizar impressão]"));
    placePaper();
}

void frmRelaPreVisualiza::Form_Activate() { fixFrameButtons(this); }

void frmRelaPreVisualiza::discardPages() {
    for (QWidget* page : pages_) delete page;
    pages_.clear();
}

PrintSurface& frmRelaPreVisualiza::beginPreview(const QString& ownerForm, bool printButton) {
    discardPages();
    owner_ = ownerForm.isEmpty() ? ReportOwnerForMode(ModoAbertura) : ownerForm;
    btnPrint_->setVisible(printButton);
    pageTw_ = printerPageTw_;
    pageSizeGiven_ = false;
    if (template_) template_->resize(toPixels(pageTw_.width()), toPixels(pageTw_.height()));
    lblPaginas_->setText(QStringLiteral("1"));
    lblPagina_->setText(QStringLiteral("1"));
    surface_ = std::make_unique<PicturePrintSurface>(lblPrinter_->text(), sheets_);
    return *surface_;
}

void frmRelaPreVisualiza::setPageSizeTwips(double width, double height) {
    if (width <= 0 || height <= 0) return;
    pageTw_ = QSizeF(width, height);
    pageSizeGiven_ = true;
    if (template_) template_->resize(toPixels(width), toPixels(height));
    for (QWidget* page : pages_) page->resize(toPixels(width), toPixels(height));
}

void frmRelaPreVisualiza::setPaperSizeTwips(double width, double height) {
    if (width <= 0 || height <= 0) return;
    papel_->resize(toPixels(width), toPixels(height));
}

PrintSurface::Sheet frmRelaPreVisualiza::drawingSheet(bool turned) {
    if (pageSizeGiven_)  // a page the printout sized itself, printable to its edges
        return {QSizeF(pageTw_.width() / kTwipsPerMm, pageTw_.height() / kTwipsPerMm), {}};
    // The pages come out as the printer gives them in the drawing's
    // orientation: the sheet turned for a landscape listing, with the paper
    // around it and the scroll bars reaching its far edges.
    const PrintSurface::Sheet sheet = turned ? sheets_.landscape : sheets_.portrait;
    const QSizeF mm = sheet.sizeMm();
    pageTw_ = QSizeF(mm.width() * kTwipsPerMm, mm.height() * kTwipsPerMm);
    if (template_) template_->resize(toPixels(pageTw_.width()), toPixels(pageTw_.height()));
    setPaperSizeTwips(pageTw_.width() + 250, pageTw_.height());
    barraLeft_->setMaximum(turned ? kLeftMaximumTurned : kLeftMaximum);
    barraTop_->setMaximum(turned ? kTopMaximumTurned : kTopMaximum);
    return sheet;
}

void frmRelaPreVisualiza::reachPaperEdges() {
    // While the viewing area is on screen the bars reach at least as far as
    // brings the paper's right edge and foot into it, the grey border beside
    // them, whatever the page and the window's size.
    if (!area_->isVisible()) return;
    const int right = (papel_->width() - area_->width()) * int(kTwipsPerPixel) + kBorder;
    const int foot = (papel_->height() - area_->height()) * int(kTwipsPerPixel) + kBorder;
    if (right > barraLeft_->maximum()) barraLeft_->setMaximum(right);
    if (foot > barraTop_->maximum()) barraTop_->setMaximum(foot);
}

int frmRelaPreVisualiza::showPreview() {
    QList<QPicture> pictures;
    const bool turned = surface_ && surface_->landscape();
    if (surface_) pictures = surface_->pages();
    if (pictures.isEmpty()) pictures.append(QPicture());
    const PrintSurface::Sheet sheet = drawingSheet(turned);
    QList<QWidget*> pages;
    for (int i = 0; i < pictures.size(); ++i)
        pages.append(new PreviewPage(papel_, pictures.at(i), sheet));
    return showPageWidgets(pages);
}

int frmRelaPreVisualiza::showPages(int count,
                                   std::function<void(PrintSurface& out, int page)> drawPage) {
    const bool turned = surface_ && surface_->landscape();
    if (surface_ && surface_->isActive()) surface_->endDoc();
    surface_.reset();
    const PrintSurface::Sheet sheet = drawingSheet(turned);
    auto source = std::make_shared<const std::function<QPicture(int)>>(
        [drawPage = std::move(drawPage), device = lblPrinter_->text(), sheets = sheets_](int page) {
            PicturePrintSurface out(device, sheets);
            drawPage(out, page);
            const QList<QPicture> drawn = out.pages();
            return drawn.isEmpty() ? QPicture() : drawn.front();
        });
    QList<QWidget*> pages;
    pages.reserve(std::max(1, count));
    for (int i = 0; i < std::max(1, count); ++i)
        pages.append(new PreviewPage(papel_, source, i + 1, sheet));
    return showPageWidgets(pages);
}

int frmRelaPreVisualiza::showPageWidgets(const QList<QWidget*>& pages) {
    // The pages just made are not in pages_ yet: the earlier drawing's go.
    discardPages();
    for (int i = 0; i < pages.size(); ++i) {
        QWidget* page = pages.at(i);
        page->setProperty("index", i + 1);
        page->setGeometry(0, 0, toPixels(pageTw_.width()), toPixels(pageTw_.height()));
        page->setVisible(i == 0);
        pages_.append(page);
    }
    lblPaginas_->setText(QString::number(pages_.size()));
    lblPagina_->setText(QStringLiteral("1"));
    lblPagina_Change();  // page 1 on view even when the label already read "1"
    Forms::show(this);
    reachPaperEdges();
    return pageCount();
}

QWidget* frmRelaPreVisualiza::pic(int n) const {
    if (n == 0) return template_;
    if (n < 1 || n > pages_.size()) return nullptr;
    return pages_.at(n - 1);
}

void frmRelaPreVisualiza::placePaper() {
    papel_->move(toPixels(-barraLeft_->value()), toPixels(-barraTop_->value()));
}

void frmRelaPreVisualiza::barraLeft_Change() { placePaper(); }

void frmRelaPreVisualiza::barraTop_Change() { placePaper(); }

void frmRelaPreVisualiza::btnBack_Click() {
    const int n = labelNumber(lblPagina_);
    if (n > 1) lblPagina_->setText(QString::number(n - 1));
}

void frmRelaPreVisualiza::btnNext_Click() {
    const int n = labelNumber(lblPagina_);
    if (n < labelNumber(lblPaginas_)) lblPagina_->setText(QString::number(n + 1));
}

void frmRelaPreVisualiza::lblPagina_Change() {
    const int n = labelNumber(lblPagina_);
    QWidget* shown = pic(n);
    if (shown) shown->show();
    placePaper();
    // Exactly one page on view, also when the label was written from outside
    // with a page that is not next to the one shown.
    for (QWidget* page : pages_)
        if (page != shown) page->hide();
}

void frmRelaPreVisualiza::turnTo(int page) {
    const int last = labelNumber(lblPaginas_);
    page = std::clamp(page, 1, std::max(last, 1));
    if (page != labelNumber(lblPagina_)) lblPagina_->setText(QString::number(page));
}

void frmRelaPreVisualiza::keyPressEvent(QKeyEvent* event) {
    const int n = labelNumber(lblPagina_);
    switch (event->key()) {
        case Qt::Key_Home:
            turnTo(1);
            break;
        case Qt::Key_End:
            turnTo(labelNumber(lblPaginas_));
            break;
        case Qt::Key_PageUp:
            turnTo(n - 1);
            break;
        case Qt::Key_PageDown:
            turnTo(n + 1);
            break;
        default:
            Form::keyPressEvent(event);
            return;
    }
    event->accept();
}

bool frmRelaPreVisualiza::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Wheel) {
        wheelTurned(static_cast<QWheelEvent*>(event));
        return true;
    }
    if (watched == area_ && event->type() == QEvent::Resize) reachPaperEdges();
    return Form::eventFilter(watched, event);
}

void frmRelaPreVisualiza::wheelTurned(QWheelEvent* event) {
    // One notch is one step of the vertical bar; a notch past the sheet's end
    // shows the next page from its top, past its top the previous page from
    // its foot.
    wheelAngle_ += event->angleDelta().y();
    event->accept();
    while (std::abs(wheelAngle_) >= 120) {
        const bool down = wheelAngle_ < 0;
        wheelAngle_ += down ? 120 : -120;
        const int n = labelNumber(lblPagina_);
        if (down) {
            if (barraTop_->value() < barraTop_->maximum()) {
                barraTop_->setValue(barraTop_->value() + barraTop_->singleStep());
            } else if (n < labelNumber(lblPaginas_)) {
                barraTop_->setValue(barraTop_->minimum());
                turnTo(n + 1);
            }
        } else {
            if (barraTop_->value() > barraTop_->minimum()) {
                barraTop_->setValue(barraTop_->value() - barraTop_->singleStep());
            } else if (n > 1) {
                barraTop_->setValue(barraTop_->maximum());
                turnTo(n - 1);
            }
        }
    }
}

void frmRelaPreVisualiza::btnPrint_Click() {
    PedidoImpressao(owner_.isEmpty() ? ReportOwnerForMode(ModoAbertura) : owner_);
}

void frmRelaPreVisualiza::btnVoltar_Click() { unload(); }
