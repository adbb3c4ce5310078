#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <vector>

// The dark and light modules of a QR code or a barcode, as the coding
// libraries lay them out: a square for a QR code, one row for a barcode,
// whose bars run the height of its box.
struct CodeMatrix
{
    int columns = 0;
    int rows = 0;
    std::vector<bool> dark; // row by row

    bool at(int column, int row) const
    {
        return dark.at(size_t(row) * size_t(columns) + size_t(column));
    }
};

enum class QrLevel
{
    L,
    M,
    Q,
    H
};

// Why a value cannot be coded: ours, said in the user's words by whoever
// reports it, or the library's own (its text in detail).
struct CodeRefusal
{
    enum class Reason
    {
        Empty,           // nothing to code
        TooLong,         // more than the largest QR code holds at its level
        NotLatin,        // Code 128: a character beyond Latin-1 (detail)
        NotEanDigits,    // an EAN-13 is 12 or 13 digits
        WrongCheckDigit, // detail: the right one
        Library          // detail: the library's message
    };
    Reason reason = Reason::Library;
    QString detail;
};

class ECodeError : public std::exception
{
public:
    explicit ECodeError(CodeRefusal refusal) : m_refusal(std::move(refusal)) {}
    const CodeRefusal &refusal() const { return m_refusal; }
    const char *what() const noexcept override { return "code error"; }

private:
    CodeRefusal m_refusal;
};

// The QR code of the text (UTF-8) at the level; throws ECodeError when it
// holds more than the largest QR code can at that level.
CodeMatrix EncodeQr(const QString &text, QrLevel level);

// A Code 128 barcode of the text; throws ECodeError for characters it cannot
// code.
CodeMatrix EncodeCode128(const QString &text);

// An EAN-13 barcode of 13 digits, or of 12 with the check digit worked out;
// throws ECodeError for anything else or a wrong check digit.
CodeMatrix EncodeEan13(const QString &text);

// The check digit of an EAN's first 12 digits: the weights 1 and 3 from the
// left, and what the sum lacks of a multiple of ten.
int Ean13CheckDigit(QStringView twelveDigits);

// Where the modules go in a box of whole printer dots: each module the same
// whole number of dots on a side (a barcode's as tall as the box), the symbol
// centred in the box. module is 0 when the box is too small for a dot each.
struct ModulePlacement
{
    int module = 0;
    QRect symbol;
};
ModulePlacement PlaceModules(const CodeMatrix &matrix, const QRect &box, bool square);

// The dark modules as filled rectangles: each row's runs of dark modules
// joined, so that a page holds a few hundred rectangles per code and no seam
// can open between neighbours.
QList<QRect> ModuleRects(const CodeMatrix &matrix, const ModulePlacement &placement);
