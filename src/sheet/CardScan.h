#pragma once

#include "Exception.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>

// A scan whose file does not say at what resolution it was scanned, so that
// one must be given: a program can name its own option for it.
class EScanWithoutResolution : public Exception
{
public:
    using Exception::Exception;
};

// A scan of a blank card, to lay under a preview: a PNG or JPEG picture and
// its resolution.
struct CardScan
{
    QImage image;
    double dpiX = 0;
    double dpiY = 0;

    // Reads the file. The resolution is givenDpi when there is one, else the
    // one the file declares (a PNG's pHYs chunk, a JPEG's JFIF density); a
    // file that declares none needs givenDpi (else EScanWithoutResolution).
    // Throws Exception with the reason.
    static CardScan load(const QString &fileName, std::optional<double> givenDpi = {});
    // As load() without a given resolution, except that a file that declares
    // none is laid on the paper (millimetres) to fit it, its whole picture
    // as large as the paper takes; *fitted says whether it was.
    static CardScan loadOnPaper(const QString &fileName, const QSizeF &paperMm, bool *fitted);
    // The resolution at which a picture of that many pixels just fits the
    // paper.
    static double dpiToFit(const QSize &pixels, const QSizeF &paperMm);

    // Whether the bytes of a PNG or JPEG file declare a resolution: Qt gives a
    // picture without one its default of 96 dpi, the same as a picture that
    // says 96.
    static bool declaresResolution(const QByteArray &bytes);
};
