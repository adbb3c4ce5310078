#include "CardItems.h"

#include "CardLayout.h"
#include "PrintCard.h"
#include "PrinterDevice.h"
#include "StrToInt.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>

namespace {

constexpr double MillimetresPerInch = 25.4;
// Codes are black whatever the lines' ink: scanners read dark on light.
const QColor CodeInk = Qt::black;

QString itemKey(int n, const char *suffix)
{
    return QStringLiteral("item%1").arg(n, 2, 10, QLatin1Char('0')) + QLatin1StringView(suffix);
}

double millimetres(const QString &text, int n, const char *suffix, bool positive)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > 10000 || (positive && !(value > 0)))
        throw Exception(
            QStringLiteral("Item %1's %2 must be a number of millimetres%3, not \"%4\"")
                .arg(n)
                .arg(itemKey(n, suffix), positive ? QStringLiteral(" above 0") : QString(), text));
    return value;
}

int dots(double mm, int dpi)
{
    return int(std::lround(mm * dpi / MillimetresPerInch));
}

QString kindName(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Qr:
        return QStringLiteral("QR code");
    case ItemKind::Code128:
        return QStringLiteral("Code 128 barcode");
    case ItemKind::Ean13:
        return QStringLiteral("EAN-13 barcode");
    case ItemKind::Photo:
        return QStringLiteral("photo");
    }
    return {};
}

QString refusalText(const CodeRefusal &refusal)
{
    switch (refusal.reason) {
    case CodeRefusal::Reason::Empty:
        return QStringLiteral("the value is empty");
    case CodeRefusal::Reason::TooLong:
        return QStringLiteral("it is longer than the largest QR code holds at its level");
    case CodeRefusal::Reason::NotLatin:
        return QStringLiteral("Code 128 has no %1").arg(refusal.detail);
    case CodeRefusal::Reason::NotEanDigits:
        return QStringLiteral("an EAN-13 is 12 or 13 digits");
    case CodeRefusal::Reason::WrongCheckDigit:
        return QStringLiteral("its check digit should be %1").arg(refusal.detail);
    case CodeRefusal::Reason::Library:
        return refusal.detail;
    }
    return {};
}

QString faultMessage(const ItemFault &fault)
{
    const QString what = kindName(fault.itemKind);
    switch (fault.kind) {
    case ItemFault::Kind::NotCodable:
        return QStringLiteral("Item %1's %2 cannot code \"%3\": %4")
            .arg(fault.item)
            .arg(what, fault.text, refusalText(fault.refusal));
    case ItemFault::Kind::TooDense:
        return QStringLiteral("Item %1's %2 of \"%3\" is %4 modules across: its box of %5 mm "
                              "gives each %6 mm, less than %7 mm")
            .arg(fault.item)
            .arg(what, fault.text)
            .arg(fault.modules)
            .arg(QString::number(fault.boxMm, 'f', 1), QString::number(fault.moduleMm, 'f', 2),
                 QString::number(fault.leastMm, 'f', 2));
    case ItemFault::Kind::OutsideFolder:
        return QStringLiteral("Item %1's picture \"%2\" is not inside the data's folder")
            .arg(fault.item)
            .arg(fault.text);
    case ItemFault::Kind::MissingPicture:
        return QStringLiteral("Item %1's picture %2 does not exist")
            .arg(fault.item)
            .arg(fault.text);
    case ItemFault::Kind::UnreadablePicture:
        return QStringLiteral("Item %1's picture %2 cannot be read: %3")
            .arg(fault.item)
            .arg(fault.text, fault.reason);
    }
    return {};
}

ItemFault faultOf(const CardItemSpec &item, ItemFault::Kind kind, const QString &text)
{
    ItemFault fault;
    fault.kind = kind;
    fault.item = item.n;
    fault.itemKind = item.kind;
    fault.text = text;
    return fault;
}

CodeMatrix encode(const CardItemSpec &item)
{
    try {
        if (item.text.isEmpty())
            throw ECodeError({CodeRefusal::Reason::Empty, QString()});
        switch (item.kind) {
        case ItemKind::Qr:
            return EncodeQr(item.text, item.level);
        case ItemKind::Code128:
            return EncodeCode128(item.text);
        case ItemKind::Ean13:
            return EncodeEan13(item.text);
        case ItemKind::Photo:
            break;
        }
    } catch (const ECodeError &e) {
        ItemFault fault = faultOf(item, ItemFault::Kind::NotCodable, item.text);
        fault.refusal = e.refusal();
        throw EItemFault(fault);
    }
    return {};
}

// A code's modules in its box, or the fault when the box gives them less
// than least (0 on the page: none at all).
struct PlacedCode
{
    CodeMatrix matrix;
    ModulePlacement placement;
    std::optional<ItemFault> fault;
};

PlacedCode placeCode(const CardItemSpec &item, const QRect &box, int dpi, double least)
{
    PlacedCode code;
    code.matrix = encode(item);
    const bool square = item.kind == ItemKind::Qr;
    code.placement = PlaceModules(code.matrix, box, square);
    const double moduleMm = code.placement.module * MillimetresPerInch / dpi;
    if (moduleMm < least) {
        ItemFault fault = faultOf(item, ItemFault::Kind::TooDense, item.text);
        fault.modules = code.matrix.columns;
        fault.moduleMm = moduleMm;
        fault.leastMm = least;
        fault.boxMm = square ? std::min(item.width, item.height) : item.width;
        code.fault = fault;
    }
    return code;
}

double leastModule(ItemKind kind)
{
    return kind == ItemKind::Qr ? LeastQrModuleMm : LeastBarModuleMm;
}

// The picture's file and its size, without decoding it.
QSize pictureSize(const CardItemSpec &item, const QString &file)
{
    if (!QFileInfo(file).isFile())
        throw EItemFault(faultOf(item, ItemFault::Kind::MissingPicture, file));
    QImageReader reader(file);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty()) {
        ItemFault fault = faultOf(item, ItemFault::Kind::UnreadablePicture, file);
        fault.reason = reader.errorString();
        throw EItemFault(fault);
    }
    return size;
}

template <typename Each> void forEachItem(const TCardLayout &layout, Each each)
{
    bool any = false;
    for (int n = 1; n <= TCardLayout::ItemCount && !any; ++n)
        any = !layout.item(n).empty();
    if (!any)
        return;
    const int xOffset = StrToInt(layout.XOffset);
    const int yOffset = StrToInt(layout.YOffset);
    for (int n = 1; n <= TCardLayout::ItemCount; ++n)
        if (const std::optional<CardItemSpec> item = ReadCardItem(layout.item(n), n))
            each(*item, xOffset, yOffset);
}

} // namespace

EItemFault::EItemFault(const ItemFault &fault) : Exception(faultMessage(fault)), m_fault(fault)
{}

std::optional<CardItemSpec> ReadCardItem(const TCardItem &given, int n)
{
    const QString kind = given.Kind.trimmed().toLower();
    if (kind.isEmpty())
        return std::nullopt;
    CardItemSpec item;
    item.n = n;
    if (kind == QLatin1String("qr"))
        item.kind = ItemKind::Qr;
    else if (kind == QLatin1String("code128"))
        item.kind = ItemKind::Code128;
    else if (kind == QLatin1String("ean13"))
        item.kind = ItemKind::Ean13;
    else if (kind == QLatin1String("photo"))
        item.kind = ItemKind::Photo;
    else
        throw Exception(QStringLiteral("Item %1's kind (%2) must be qr, code128, ean13 or photo, "
                                       "not \"%3\"")
                            .arg(n)
                            .arg(itemKey(n, ""), given.Kind));
    item.x = millimetres(given.X, n, "x", false);
    item.y = millimetres(given.Y, n, "y", false);
    item.width = millimetres(given.Width, n, "width", true);
    item.height = millimetres(given.Height, n, "height", true);
    item.text = given.Text;
    const QString level = given.Level.trimmed().toUpper();
    static const QString levels = QStringLiteral("LMQH");
    if (level.size() == 1 && levels.contains(level))
        item.level = QrLevel(levels.indexOf(level));
    else if (!level.isEmpty())
        throw Exception(QStringLiteral("Item %1's error correction (%2) must be L, M, Q or H, "
                                       "not \"%3\"")
                            .arg(n)
                            .arg(itemKey(n, "level"), given.Level));
    const QString fit = given.Fit.trimmed().toLower();
    if (fit == QLatin1String("fill"))
        item.fill = true;
    else if (!fit.isEmpty() && fit != QLatin1String("fit"))
        throw Exception(QStringLiteral("Item %1's fit (%2) must be fit or fill, not \"%3\"")
                            .arg(n)
                            .arg(itemKey(n, "fit"), given.Fit));
    return item;
}

PhotoPlacement PlacePhoto(const QSize &picture, const QRect &box, bool fill)
{
    PhotoPlacement placement;
    if (picture.isEmpty() || box.isEmpty())
        return placement;
    const double across = double(box.width()) / picture.width();
    const double down = double(box.height()) / picture.height();
    if (fill) {
        const double scale = std::max(across, down);
        const double width = box.width() / scale;
        const double height = box.height() / scale;
        placement.target = box;
        placement.source =
            QRectF((picture.width() - width) / 2, (picture.height() - height) / 2, width, height);
        return placement;
    }
    const double scale = std::min(across, down);
    const int width = std::clamp(int(std::lround(picture.width() * scale)), 1, box.width());
    const int height = std::clamp(int(std::lround(picture.height() * scale)), 1, box.height());
    placement.target = QRect(box.left() + (box.width() - width) / 2,
                             box.top() + (box.height() - height) / 2, width, height);
    placement.source = QRectF(0, 0, picture.width(), picture.height());
    return placement;
}

QString PhotoFile(const CardItemSpec &item, const QString &dataFolder)
{
    // The file's name comes from the data, which may have come from anywhere
    // (a sheet mailed in, a database): a value that climbs out of the data's
    // folder, or names a file from the root, would print some other file of
    // the user's. The photos sit beside the data, or in a folder under it.
    const QString folder = QDir::cleanPath(
        QDir(dataFolder.isEmpty() ? QDir::currentPath() : dataFolder).absolutePath());
    // Names typed on Windows separate folders with backslashes.
    QString name = item.text;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + name);
    if (name.isEmpty() || QDir::isAbsolutePath(name) || !path.startsWith(folder + QLatin1Char('/')))
        throw EItemFault(faultOf(item, ItemFault::Kind::OutsideFolder, item.text));
    return path;
}

QRect ItemBox(const CardItemSpec &item, const PrinterDevice &printer, int xOffset, int yOffset)
{
    const int dpiX = printer.pixelsPerInchX();
    const int dpiY = printer.pixelsPerInchY();
    const int left = dots(item.x + xOffset, dpiX);
    const int top = dots(item.y + yOffset, dpiY) - printer.topMargin();
    return QRect(left, top, dots(item.width, dpiX), dots(item.height, dpiY));
}

void PrintCardItems(const TCardLayout &layout, PrinterDevice &printer, QPoint origin)
{
    forEachItem(layout, [&](const CardItemSpec &item, int xOffset, int yOffset) {
        const QRect box = ItemBox(item, printer, xOffset, yOffset).translated(origin);
        if (item.kind == ItemKind::Photo) {
            const QString file = PhotoFile(item, layout.DataFolder);
            const PhotoPlacement placed = PlacePhoto(pictureSize(item, file), box, item.fill);
            printer.DrawPicture(placed.target, file, placed.source);
            return;
        }
        // The page takes any whole dot; the check holds codes to the least
        // module that prints and scans reliably.
        const PlacedCode code = placeCode(item, box, printer.pixelsPerInchX(), 0);
        if (code.placement.module == 0) {
            ItemFault fault =
                *placeCode(item, box, printer.pixelsPerInchX(), leastModule(item.kind)).fault;
            throw EItemFault(fault);
        }
        printer.FillRects(ModuleRects(code.matrix, code.placement), CodeInk);
    });
}

QList<ItemFault> CardItemFaults(const TCardLayout &layout, const PrinterDevice &printer)
{
    QList<ItemFault> faults;
    forEachItem(layout, [&](const CardItemSpec &item, int xOffset, int yOffset) {
        try {
            const QRect box = ItemBox(item, printer, xOffset, yOffset);
            if (item.kind == ItemKind::Photo) {
                pictureSize(item, PhotoFile(item, layout.DataFolder));
                return;
            }
            const PlacedCode code =
                placeCode(item, box, printer.pixelsPerInchX(), leastModule(item.kind));
            if (code.fault)
                faults << *code.fault;
        } catch (const EItemFault &e) {
            faults << e.fault();
        }
    });
    return faults;
}
