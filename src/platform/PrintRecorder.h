#pragma once
// A surface that draws nothing and keeps everything a printout drew: each
// text with its page, position and font, each line and box, each picture, and
// the number of pages and finished documents. Tests read a printout from it.
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "platform/PrintSurface.h"

class PrintRecorder : public PrintSurface {
  public:
    // Positions and sizes are in the scale units in force when drawn.
    struct Text {
        int page = 1;
        double x = 0.0;
        double y = 0.0;
        QString text;
        QString fontName;
        double fontSize = 0.0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        Scale scale = Scale::Centimetres;
        bool landscape = false;  // the page's orientation when drawn
    };
    struct Line {
        int page = 1;
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
        bool box = false;
    };
    struct Picture {
        int page = 1;
        double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
        QString source;  // the file it came from; "" for an image in memory
        QSize imageSize;
    };

    explicit PrintRecorder(const QString& deviceName = QStringLiteral("Registro de impressão"));

    QString deviceName() const override { return deviceName_; }

    const QList<Text>& texts() const { return texts_; }
    const QList<Line>& lines() const { return lines_; }
    const QList<Picture>& pictures() const { return pictures_; }
    // Pages drawn so far, the current one included (all documents together).
    int pageCount() const { return pageCount_; }
    int documentsEnded() const { return documentsEnded_; }

    // The texts of a page (1-based, counted over all documents) as printed
    // lines, top to bottom; the pieces of a line are joined left to right,
    // with spaces for the gaps between them measured in the piece's own
    // character width (fixed-pitch printouts come out as they look).
    QStringList pageLines(int page) const;
    // Every text of a page, in drawing order.
    QList<Text> pageTexts(int page) const;
    // All pages' lines, pages one after the other.
    QStringList allLines() const;

    void clear();

  protected:
    void drawText(double xMm, double yMm, const QString& text) override;
    void drawLine(double x1Mm, double y1Mm, double x2Mm, double y2Mm) override;
    void drawBox(double x1Mm, double y1Mm, double x2Mm, double y2Mm) override;
    void drawPicture(const QImage& image, const QRectF& rectMm, const QString& source) override;
    void startNewPage() override;
    void finishJob() override;
    bool startJob() override;

  private:
    int recordPage() const { return pageBase_ + page(); }

    QString deviceName_;
    QList<Text> texts_;
    QList<Line> lines_;
    QList<Picture> pictures_;
    int pageCount_ = 0;
    int pageBase_ = 0;  // pages of documents already ended
    int documentsEnded_ = 0;
};
