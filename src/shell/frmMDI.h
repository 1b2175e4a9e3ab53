#pragma once
// The main window: the MDI area that holds every child window, the menu bar,
// the toolbar Toolbar1, the status bar StatusBar with its six panels and the
// hidden SQL console.
//
// There is one main window per run. The login reaches it through instance(),
// which creates it and runs its load (MDIForm_Load) the first time, the way
// writing into its status bar loaded it; the login then writes the operator
// panel (setOperatorPanel) and shows it.
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <span>

#include "platform/Controls.h"

class Database;
class QAction;
class QDate;
class QDateTime;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;

class frmMDI : public QMainWindow {
    Q_OBJECT
  public:
    frmMDI();
    ~frmMDI() override;

    // The main window of the run, created and loaded on first use.
    static frmMDI* instance();
    // The main window when it exists, else nullptr (nothing is created).
    static frmMDI* existing();

    // The load, run once per window: rights of CodOperador, caption, title
    // panel, visibility, background picture, CriarDB, the items switched by
    // the customisation code, the backup reminder, the caption of itmBackData
    // and the due-date notices. A second call does nothing.
    void MDIForm_Load();
    bool isLoaded() const { return loaded_; }

    // The operator panel (panel 1): its text, its "Tag" property and tool tip.
    void setOperatorPanel(const QString& text, const QString& tag, const QString& toolTip);

    QMdiArea* mdiArea() const { return mdi_; }
    QToolBar* toolbar() const { return toolbar_; }
    QStatusBar* statusBarWidget() const { return status_; }
    // Panel 1 to 6 of StatusBar (operator, title, NUM, CAPS, date, time).
    QLabel* panel(int index) const;
    // Button 1 to 19 of Toolbar1 (separators included, as actions).
    QAction* toolbarButton(int index) const;
    // A menu or menu item by its name (mnuCadastro, itmCadaClie, ...).
    QAction* item(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // True when the load put a background picture into the MDI area.
    bool hasBackgroundPicture() const { return hasBackground_; }

    // Runs the toolbar button of that index (1 to 19).
    void Toolbar1_ButtonClick(int index);
    // The status bar's mouse press: button 1 left, 2 right, 4 middle; shift the
    // sum of 1 Shift, 2 Ctrl, 4 Alt. Right with Shift alone opens the console.
    void StatusBar_MouseDown(int button, int shift);
    // Sets the caption the workshop-name item gives the window.
    void setCompanyCaption(const QString& name);

    // How the toolbar pops a menu up; the default runs it at the mouse position.
    // Tests replace it to see which menu was asked for (an empty function
    // restores the default).
    static void setMenuPopper(std::function<void(QMenu*)> popper);

    // The reminder's day count: calendar days from the last backup's date to
    // today (midnights between them).
    static qint64 daysSinceBackup(const QDateTime& lastBackup, const QDate& today);
    // True when the reminder is due: [Config] BackupDias's leading number is
    // not greater than that count.
    static bool backupReminderDue(const QString& backupDias, qint64 days);
    // True when an unpaid payable, receivable, cheque or credit sale falls due
    // between 15 days before and 15 days after `today` (DueNotices::pending).
    static bool dueNoticesPending(Database& db, const QDate& today);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void applyRights();
    void loadBackground();
    void showBackupReminder();
    void showDueNotices();
    void updateClock();
    void openOperatorsWindow();
    QString loadCaption() const;

    struct MenuEntry;
    // Adds a menu's items from its table, in order.
    void addEntries(QMenu* menu, std::span<const MenuEntry> entries);
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                     std::function<void()> handler);
    QAction* addOpener(QMenu* menu, const QString& name, const QString& caption,
                       const QString& form, int mode);

    QMdiArea* mdi_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QStatusBar* status_ = nullptr;
    QLabel* panels_[6] = {};
    QList<QAction*> buttons_;
    QTimer* clock_ = nullptr;
    bool loaded_ = false;
    bool hasBackground_ = false;
};
