// Placing a window when it loads, and the start-up's pause.
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include "common/Funcoes.h"
#include "platform/Forms.h"
#include "platform/ListView.h"

namespace {

// The main window: the one around the MDI area, else a top-level window
// named frmMDI.
QWidget* mainWindow() {
    if (QMdiArea* area = Forms::mdiArea()) return area->window();
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops)
        if (w->objectName() == QLatin1String("frmMDI")) return w;
    return nullptr;
}

void place(QWidget* window, int mode) {
    // A window shown in the MDI area is moved by its frame.
    QWidget* target = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) target = sub;
    const QSize size = target->isWindow() ? target->frameGeometry().size() : target->size();

    if (mode == 1) {
        QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        const QRect s = screen->geometry();
        target->move(s.left() + (s.width() - size.width()) / 2,
                     s.top() + (s.height() - size.height()) / 2);
        return;
    }
    QWidget* main = mainWindow();
    if (!main || main == window) return;
    const QSize m = main->frameGeometry().size();
    int toolbar = 0;
    if (auto* bar = main->findChild<QToolBar*>(QStringLiteral("Toolbar1")))
        if (!bar->isHidden()) toolbar = bar->height();
    const int left = (m.width() - size.width()) / 2;
    const int top = (m.height() - size.height()) / 2 - toolbar - ListView::twipsToPixels(200);
    if (target->isWindow()) {
        // A window outside the MDI area is placed over the main window.
        target->move(main->frameGeometry().topLeft() + QPoint(left, top));
    } else {
        target->move(left, top);  // inside the MDI area, may be negative
    }
}

// Windows call CentreForm while they load, before the registry shows them in
// their MDI frame; the placement is made again when the window first shows.
class PlaceOnShow : public QObject {
  public:
    PlaceOnShow(QWidget* window, int mode) : QObject(window), window_(window), mode_(mode) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            place(window_, mode_);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* window_;
    int mode_;
};

}  // namespace

void CentreForm(QWidget* window, int mode) {
    if (!window) return;
    place(window, mode);
    if (!window->isVisible()) window->installEventFilter(new PlaceOnShow(window, mode));
}

void WaitSeconds(int seconds) {
    if (seconds <= 0) return;
    // The end moment counts from the current whole second, so a pause of one
    // second ends when the clock reaches the next second.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime end = now.addMSecs(-now.time().msec()).addSecs(seconds);
    const bool eventLoop = QCoreApplication::instance() &&
                           QThread::currentThread() == QCoreApplication::instance()->thread();
    for (;;) {
        const qint64 left = QDateTime::currentDateTime().msecsTo(end);
        if (left <= 0) return;
        const int slice = static_cast<int>(std::min<qint64>(left, 50));
        if (eventLoop) {
            QEventLoop loop;
            QTimer::singleShot(slice, &loop, &QEventLoop::quit);
            loop.exec();
        } else {
            QThread::msleep(static_cast<unsigned long>(slice));
        }
    }
}
