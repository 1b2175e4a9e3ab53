#pragma once
// The logo setting: shows the current logo, loads another bitmap chosen in a
// file dialog and saves it, fitted into the logo's box with its proportions
// kept, as the logo file (see Logo.h). Closing without saving leaves the logo as it was.
#include <QImage>

#include "platform/Form.h"

class QLabel;

class frmConfigLogo : public Form {
    Q_OBJECT
  public:
    frmConfigLogo();

    void Form_Load() override;
    void Form_Activate() override;
    void Command1_Click();  // "Carrega"
    void Command6_Click();  // save as the logo
    void btnVoltar_Click();

    // The work picture that a save writes (the chosen bitmap fitted into the
    // logo's box); null when there is none.
    QImage workPicture() const { return work_; }

  private:
    // Shows the picture of the file and makes it the work picture; false (and
    // nothing changed) when the file cannot be read as a picture.
    bool showPicture(const QString& path);

    QLabel* Image1_ = nullptr;
    QLabel* Image2_ = nullptr;
    QLabel* Picture1_ = nullptr;
    QImage work_;
};
