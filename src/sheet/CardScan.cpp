/*
 * Loads a scanned card picture and settles the resolution it is to be laid out at. Both loaders
 * start with readPicture, which hands back the decoded image and the file's raw bytes; the bytes
 * then show whether the file itself declares a resolution. Declared, given or fitted, the
 * resolution passes checkDpi before a CardScan is returned, and every failure leaves as an
 * exception.
 */
#include "CardScan.h"

#include "Exception.h"
#include "FilePath.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <memory>

namespace {

constexpr double MetresPerInch = 0.0254;
constexpr double MillimetresPerInch = 25.4;
// The resolutions a scan may have: a fax to a photo scanner's best.
constexpr double LowestDpi = 10;
constexpr double HighestDpi = 4800;

const QByteArray PngSignature("\x89PNG\r\n\x1a\n", 8);

// Checks no bounds: the caller must know that four bytes stand at this offset. The offset need not
// be aligned.
quint32 bigEndian32(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint16 bigEndian16(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

bool isPng(const QByteArray &bytes)
{
    return bytes.startsWith(PngSignature);
}

bool isJpeg(const QByteArray &bytes)
{
    // The casts matter where char is signed: there the byte 0xFF would compare as -1.
    return bytes.size() >= 3 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xD8 &&
           quint8(bytes[2]) == 0xFF;
}

// A pHYs chunk in metres, before the image data (where it must stand).
bool pngDeclares(const QByteArray &bytes)
{
    // Each turn needs the 8 bytes of a chunk's length and type; a file cut short before that
    // counts as declaring nothing.
    for (qsizetype at = PngSignature.size(); at + 8 <= bytes.size();) {
        const quint32 length = bigEndian32(bytes, at);
        const QByteArray type = bytes.mid(at + 4, 4);
        if (type == "IDAT" || type == "IEND")
            return false;
        // The first pHYs chunk decides. Its 9 data bytes are the X and Y densities, four bytes
        // each at offsets 8 and 12, and the unit at 16, where 1 means metres.
        if (type == "pHYs")
            return length == 9 && at + 8 + 9 <= bytes.size() && bigEndian32(bytes, at + 8) > 0 &&
                   bigEndian32(bytes, at + 12) > 0 && bytes[at + 16] == 1;
        // Length, type and CRC take 12 bytes besides the data: an IHDR of 13 data bytes moves on
        // by 25, from 8 to 33.
        at += 12 + qsizetype(length);
    }
    return false;
}

// A JFIF segment whose density is in dots per inch or per centimetre (not a
// bare aspect ratio), before the first frame.
bool jpegDeclares(const QByteArray &bytes)
{
    // Starts after the two-byte start-of-image marker.
    for (qsizetype at = 2; at + 4 <= bytes.size();) {
        if (quint8(bytes[at]) != 0xFF)
            return false;
        const quint8 marker = quint8(bytes[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // Stops at the scan data or a frame header. C4, C8 and CC lie in the same range but are
        // not frame headers, so the walk goes on past them.
        if (marker == 0xDA || (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                               marker != 0xC8 && marker != 0xCC))
            return false;
        const quint16 length = bigEndian16(bytes, at + 2);
        // A JFIF segment takes at least 16 bytes from its length field on, so the units at offset
        // 11 and the densities at 12 and 14 are inside the data once this holds.
        if (marker == 0xE0 && length >= 16 && at + 2 + length <= bytes.size() &&
            bytes.mid(at + 4, 5) == QByteArray("JFIF\0", 5)) {
            const quint8 units = quint8(bytes[at + 11]);
            return (units == 1 || units == 2) && bigEndian16(bytes, at + 12) > 0 &&
                   bigEndian16(bytes, at + 14) > 0;
        }
        // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
        at += 2 + length;
    }
    return false;
}

void checkDpi(double dpi, const QString &fileName)
{
    // Both limits are themselves allowed.
    if (!(dpi >= LowestDpi && dpi <= HighestDpi))
        throw Exception(QCoreApplication::translate(
                            "Merge",
                            "The scan %1 has a resolution of %2 dpi; a scan's must be between %3 "
                            "and %4 dpi")
                            .arg(fileName)
                            .arg(qRound(dpi * 10) / 10.0)
                            .arg(LowestDpi)
                            .arg(HighestDpi));
}

} // namespace

bool CardScan::declaresResolution(const QByteArray &bytes)
{
    return isPng(bytes) ? pngDeclares(bytes) : isJpeg(bytes) && jpegDeclares(bytes);
}

namespace {

// The file's picture, and its bytes for what they declare.
CardScan readPicture(const QString &fileName, QByteArray &bytes)
{
    QString error;
    const std::unique_ptr<QFile> file = FilePath::openForReading(fileName, {}, error);
    if (!file)
        throw Exception(QCoreApplication::translate("Merge", "Cannot open the scan %1: %2")
                            .arg(fileName, error));
    bytes = file->readAll();
    // A failed readAll still returns what it had, so only the file's error state tells a full read
    // from a broken one.
    if (file->error() != QFileDevice::NoError)
        throw Exception(QCoreApplication::translate("Merge", "Cannot read the scan %1: %2")
                            .arg(fileName, file->errorString()));
    if (!isPng(bytes) && !isJpeg(bytes))
        throw Exception(
            QCoreApplication::translate("Merge", "The scan %1 is neither a PNG nor a JPEG picture")
                .arg(fileName));

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, isPng(bytes) ? "png" : "jpeg");
    CardScan scan;
    scan.image = reader.read();
    if (scan.image.isNull())
        throw Exception(QCoreApplication::translate("Merge", "Cannot read the scan %1: %2")
                            .arg(fileName, reader.errorString()));

    return scan;
}

void takeDeclaredDpi(CardScan &scan, const QString &fileName)
{
    // PNG and Qt hold whole dots per metre, so 300 dpi comes back as 11811 * 0.0254 = 299.9994.
    scan.dpiX = scan.image.dotsPerMeterX() * MetresPerInch;
    scan.dpiY = scan.image.dotsPerMeterY() * MetresPerInch;
    checkDpi(scan.dpiX, fileName);
    checkDpi(scan.dpiY, fileName);
}

} // namespace

CardScan CardScan::load(const QString &fileName, std::optional<double> givenDpi)
{
    QByteArray bytes;
    CardScan scan = readPicture(fileName, bytes);
    // A given resolution wins over a declared one, which is then not even looked at.
    if (givenDpi) {
        checkDpi(*givenDpi, fileName);
        scan.dpiX = scan.dpiY = *givenDpi;
        return scan;
    }
    if (!declaresResolution(bytes))
        throw EScanWithoutResolution(
            QCoreApplication::translate(
                "Merge", "The scan %1 does not say at what resolution it was scanned: give its "
                         "resolution in dpi")
                .arg(fileName));
    takeDeclaredDpi(scan, fileName);
    return scan;
}

// For 1000 x 500 pixels on 254 x 254 mm the sides ask for 100 and 50 dpi. The larger wins: at 100
// the picture is 254 x 127 mm, at 50 it would be 508 mm wide.
double CardScan::dpiToFit(const QSize &pixels, const QSizeF &paperMm)
{
    // The side that reaches the paper's edge first sets it.
    return std::max(pixels.width() / (paperMm.width() / MillimetresPerInch),
                    pixels.height() / (paperMm.height() / MillimetresPerInch));
}

// The flag must point to a bool. It is set once the picture has been read, so it also holds when
// the resolution is then refused, but not when reading fails.
CardScan CardScan::loadOnPaper(const QString &fileName, const QSizeF &paperMm, bool *fitted)
{
    QByteArray bytes;
    CardScan scan = readPicture(fileName, bytes);
    *fitted = !declaresResolution(bytes);
    if (!*fitted) {
        takeDeclaredDpi(scan, fileName);
        return scan;
    }
    // A picture so small or so large that fitting it gives a resolution no
    // scanner has is no scan of a card.
    const double dpi = dpiToFit(scan.image.size(), paperMm);
    checkDpi(dpi, fileName);
    scan.dpiX = scan.dpiY = dpi;
    return scan;
}
