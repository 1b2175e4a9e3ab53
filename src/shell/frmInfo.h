#pragma once
// The about box: the application title and version, a description of the
// product, the support contacts, the system-information program and a mail link
// to the support address.
#include <QString>

#include "platform/Controls.h"
#include "platform/Form.h"

// Support contacts shown in the box and used by the mail link.
inline const QString SupportPhone = QStringLiteral("(11) 3000-0000");
inline const QString SupportMobile = QStringLiteral("(11) 90000-0000");
inline const QString SupportMail = QStringLiteral("suporte@velutra.example");

// The system-information program: the first of the known Linux programs
// ("hardinfo2", "hardinfo") found on the PATH, as an absolute path; "" when
// none is installed.
QString FindSysInfoProgram();

class frmInfo : public Form {
    Q_OBJECT
  public:
    frmInfo();

    void Form_Load() override;
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void Label3_Click();
    // Starts the system-information program, or says it is unavailable.
    void StartSysInfo();

    // The mail link that Label3 opens.
    static QString mailUrl();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* lblTitle_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* Label3_ = nullptr;
};
