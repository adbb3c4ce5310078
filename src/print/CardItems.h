#pragma once

#include "CodeMatrix.h"
#include "Exception.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>

class PrinterDevice;
struct TCardItem;
struct TCardLayout;

// The items of a card beyond its lines: QR codes, barcodes and photos in
// boxes of their own, drawn after the lines by the same print job.

enum class ItemKind
{
    Qr,
    Code128,
    Ean13,
    Photo
};

// An item as the print job uses it, its box in millimetres.
struct CardItemSpec
{
    int n = 0; // 1..10
    ItemKind kind = ItemKind::Qr;
    double x = 0, y = 0, width = 0, height = 0;
    QString text;
    QrLevel level = QrLevel::M;
    bool fill = false; // a photo that fills its box, cut to it, rather than fits in it
};

// Item n as written, or none when it has no kind. Throws Exception naming the
// key for a value it cannot use.
std::optional<CardItemSpec> ReadCardItem(const TCardItem &given, int n);

// The smallest module that printers and scanners get right: a QR code's
// square, a barcode's narrowest bar.
constexpr double LeastQrModuleMm = 0.25;
constexpr double LeastBarModuleMm = 0.19;

// Why an item cannot be printed as it should, as the check lists it.
struct ItemFault
{
    enum class Kind
    {
        NotCodable,       // the value cannot be coded (reason says why)
        TooDense,         // too many modules for the box: module < least
        OutsideFolder,    // a picture's file outside the data's folder
        MissingPicture,   // no such file
        UnreadablePicture // not a JPEG or PNG picture that can be read
    };
    Kind kind = Kind::NotCodable;
    int item = 0;
    ItemKind itemKind = ItemKind::Qr;
    QString text;        // the value, or the picture's file
    CodeRefusal refusal; // NotCodable
    QString reason;      // UnreadablePicture: the picture reader's words
    int modules = 0;     // TooDense: across
    double moduleMm = 0; // TooDense: what the box gives each
    double leastMm = 0;  // TooDense
    double boxMm = 0;    // TooDense: the box's width
};

// The print job's error for an item fault, with the fault for the check.
class EItemFault : public Exception
{
public:
    explicit EItemFault(const ItemFault &fault);
    const ItemFault &fault() const { return m_fault; }

private:
    ItemFault m_fault;
};

// Where a picture goes in its box, in whole printer dots: fit puts all of it
// in, in proportion, centred; fill covers the box, centred, and the source
// is the part of the picture (in its pixels) that the box shows.
struct PhotoPlacement
{
    QRect target;
    QRectF source;
};
PhotoPlacement PlacePhoto(const QSize &picture, const QRect &box, bool fill);

// The picture's file for an item's text, relative to the data's folder (the
// working directory without one). Throws EItemFault for a file outside it.
QString PhotoFile(const CardItemSpec &item, const QString &dataFolder);

// The item's box in device pixels from the card's origin, the offsets (whole
// millimetres) applied as for the lines and the top margin taken off.
QRect ItemBox(const CardItemSpec &item, const PrinterDevice &printer, int xOffset, int yOffset);

// Draws every item of the card. Throws EItemFault at the first item that
// cannot be drawn, Exception for an item's value that cannot be read, with
// the items before it drawn.
void PrintCardItems(const TCardLayout &layout, PrinterDevice &printer, QPoint origin = QPoint());

// Every item's fault on this printer, in item order, with nothing drawn and
// no picture decoded. Throws Exception as PrintCardItems does for a value
// that cannot be read.
QList<ItemFault> CardItemFaults(const TCardLayout &layout, const PrinterDevice &printer);
