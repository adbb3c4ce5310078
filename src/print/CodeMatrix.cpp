/*
 * Turns text into a grid of dark and light modules through the QR and barcode libraries, then
 * turns the grid into rectangles for the printer. The encoders check what they can before calling
 * a library, and report every refusal they find as an ECodeError. A caller passes the resulting
 * matrix to PlaceModules, and then the same matrix with that placement to ModuleRects. Nothing is
 * kept between calls.
 */
#include "CodeMatrix.h"

#include <qrencode.h>
#include <zint.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

QRecLevel libraryLevel(QrLevel level)
{
    switch (level) {
    case QrLevel::L:
        return QR_ECLEVEL_L;
    case QrLevel::M:
        return QR_ECLEVEL_M;
    case QrLevel::Q:
        return QR_ECLEVEL_Q;
    case QrLevel::H:
        return QR_ECLEVEL_H;
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return QR_ECLEVEL_M;
}

// Lets unique_ptr free the symbol on each way out of encodeBars, the throws included.
struct SymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

// The library's bits, one row: a barcode's modules are its first row.
CodeMatrix encodeBars(int symbology, const QByteArray &data)
{
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw ECodeError({CodeRefusal::Reason::Library, QStringLiteral("out of memory")});
    symbol->symbology = symbology;
    // The bytes are taken as they stand, not decoded as UTF-8, which suits the Latin-1 both
    // callers pass.
    symbol->input_mode = DATA_MODE;
    const int result = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()));
    // Lower non-zero results are warnings, with which the symbol is still made.
    if (result >= ZINT_ERROR)
        throw ECodeError({CodeRefusal::Reason::Library, QString::fromUtf8(symbol->errtxt)});
    CodeMatrix matrix;
    matrix.columns = symbol->width;
    matrix.rows = 1;
    // Module 10, for example, is bit 2 of byte 1: 10 >> 3 is 1 and 10 & 7 is 2.
    matrix.dark.resize(size_t(matrix.columns));
    // The rows are bit-packed, the lowest bit first.
    for (int x = 0; x < matrix.columns; ++x)
        matrix.dark[size_t(x)] = (symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1;
    return matrix;
}

// Only ASCII digits pass, since the check digit is worked out by subtracting u'0'. An empty text
// passes too, so the caller tests the length.
bool allDigits(QStringView text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

CodeMatrix EncodeQr(const QString &text, QrLevel level)
{
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library take the smallest that holds the text, and
    // it switches to digits or capitals where they save room.
    errno = 0;
    // The final 1 keeps upper and lower case apart. A null result has its reason in errno, cleared
    // above so that an older error is not taken for this one.
    QRcode *code = QRcode_encodeString(utf8.constData(), 0, libraryLevel(level), QR_MODE_8, 1);
    if (!code)
        throw ECodeError(errno == ERANGE
                             ? CodeRefusal{CodeRefusal::Reason::TooLong, QString()}
                             : CodeRefusal{CodeRefusal::Reason::Library,
                                           QString::fromLocal8Bit(std::strerror(errno))});
    CodeMatrix matrix;
    matrix.columns = matrix.rows = code->width;
    // The library holds one byte per module, row by row as at() expects. Bit 0 is the colour and
    // the higher bits tell the module's role, hence the mask.
    matrix.dark.resize(size_t(code->width) * size_t(code->width));
    for (size_t i = 0; i < matrix.dark.size(); ++i)
        matrix.dark[i] = code->data[i] & 1;
    QRcode_free(code);
    return matrix;
}

CodeMatrix EncodeCode128(const QString &text)
{
    if (text.isEmpty())
        throw ECodeError({CodeRefusal::Reason::Empty, QString()});
    // Tested before toLatin1, which would replace such a character and so code a different text.
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            throw ECodeError({CodeRefusal::Reason::NotLatin, QString(c)});
    return encodeBars(BARCODE_CODE128, text.toLatin1());
}

// Needs at least twelve ASCII digits and ignores what follows them. For 123456789012 the weighted
// sum is 92, which gives 8; the outer remainder turns 10 into 0 when the sum is already a multiple
// of ten.
int Ean13CheckDigit(QStringView twelveDigits)
{
    int sum = 0;
    for (qsizetype i = 0; i < 12; ++i)
        sum += (twelveDigits[i].unicode() - u'0') * (i % 2 ? 3 : 1);
    return (10 - sum % 10) % 10;
}

CodeMatrix EncodeEan13(const QString &text)
{
    if ((text.size() != 12 && text.size() != 13) || !allDigits(text))
        throw ECodeError({CodeRefusal::Reason::NotEanDigits, QString()});
    const int check = Ean13CheckDigit(text);
    if (text.size() == 13 && text.at(12).unicode() - u'0' != check)
        throw ECodeError({CodeRefusal::Reason::WrongCheckDigit, QString::number(check)});
    // The library is given the twelve and adds the check digit itself.
    return encodeBars(BARCODE_EANX, text.left(12).toLatin1());
}

ModulePlacement PlaceModules(const CodeMatrix &matrix, const QRect &box, bool square)
{
    ModulePlacement placement;
    if (matrix.columns <= 0 || box.width() <= 0 || box.height() <= 0)
        return placement;
    // Division rounds down so that the symbol never exceeds the box: 21 columns in a box 100 by 90
    // get 4 dots each, from both the width and the height.
    int module = box.width() / matrix.columns;
    if (square)
        module = std::min(module, box.height() / std::max(matrix.rows, 1));
    placement.module = module;
    if (module == 0)
        return placement;
    const int width = module * matrix.columns;
    const int height = square ? module * matrix.rows : box.height();
    // The 84-dot square of that example starts 8 dots from the left and 3 from the top. An odd dot
    // left over goes to the right or the bottom.
    placement.symbol = QRect(box.left() + (box.width() - width) / 2,
                             box.top() + (box.height() - height) / 2, width, height);
    return placement;
}

QList<QRect> ModuleRects(const CodeMatrix &matrix, const ModulePlacement &placement)
{
    QList<QRect> rects;
    if (placement.module == 0)
        return rects;
    // Equals the module for a square symbol and the whole box height for a barcode's single row.
    const int rowHeight = placement.symbol.height() / std::max(matrix.rows, 1);
    for (int row = 0; row < matrix.rows; ++row) {
        int column = 0;
        while (column < matrix.columns) {
            if (!matrix.at(column, row)) {
                ++column;
                continue;
            }
            // The run ends at a light module or the row's end. With 4-dot modules, dark, dark,
            // light, dark gives a rectangle 8 wide at 0 and one 4 wide at 12.
            const int start = column;
            while (column < matrix.columns && matrix.at(column, row))
                ++column;
            rects << QRect(placement.symbol.left() + start * placement.module,
                           placement.symbol.top() + row * rowHeight,
                           (column - start) * placement.module, rowHeight);
        }
    }
    return rects;
}
