// The modules of QR codes and barcodes, and how they are laid on whole
// printer dots.
#include "CodeMatrix.h"

#include <QtTest>

namespace {

// Reads count modules of one row, starting at column from, as a string of 1 for dark and 0 for
// light, so that a failed comparison shows the pattern itself. Nothing here checks the range: from
// + count must stay within the matrix's columns. Note that at() takes the column first.
QString rowBits(const CodeMatrix &matrix, int row, int from, int count)
{
    QString bits;
    for (int x = from; x < from + count; ++x)
        bits += matrix.at(x, row) ? u'1' : u'0';
    return bits;
}

// The EAN's right-hand (R) patterns of the digits 0 to 9, as the symbology
// publishes them.
const char *const EanRight[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                "1001110", "1010000", "1000100", "1001000", "1110100"};

// Builds a matrix from strings, one per row, with 1 for dark and other characters light. The
// modules are appended row after row, the order in which the matrix stores them. The list must not
// be empty, and its rows must be equally long, because the column count is taken from the first
// row alone.
CodeMatrix matrixOf(const QStringList &rows)
{
    CodeMatrix matrix;
    matrix.rows = int(rows.size());
    matrix.columns = int(rows.first().size());
    for (const QString &row : rows)
        for (const QChar c : row)
            matrix.dark.push_back(c == u'1');
    return matrix;
}

} // namespace

// Lets the reason travel in a test data column, which stores its values as QVariant. It has to
// stand outside any namespace and before the first use of the type in a column.
Q_DECLARE_METATYPE(CodeRefusal::Reason)

class TestCodeMatrix : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs slots by name: a slot with the suffix _data fills a table, and the slot
    // without it runs once for each row. Renaming one means renaming the other.
    void eanCheckDigit_data();
    void eanCheckDigit();
    void eanModules_data();
    void eanModules();
    void valuesThatCannotBeCoded_data();
    void valuesThatCannotBeCoded();
    void code128Modules();
    void qrSizeAndFinders_data();
    void qrSizeAndFinders();
    void modulesOnWholeDots_data();
    void modulesOnWholeDots();
    void darkModulesAsRectangles();
};

// Twelve digits are weighted 1, 3, 1, 3 and so on from the left, and the check digit brings the
// sum up to a multiple of ten. For 590123412345 the sum is 17 + 3 * 22 = 83, so the digit is 7.
void TestCodeMatrix::eanCheckDigit_data()
{
    QTest::addColumn<QString>("twelve");
    QTest::addColumn<int>("check");
    // Published numbers with their check digits.
    QTest::newRow("the symbology's own example 590123412345 ends in 7") << "590123412345" << 7;
    QTest::newRow("the ISBN 978-0-306-40615 ends in 7") << "978030640615" << 7;
    QTest::newRow("a retail number 400638133393 ends in 1") << "400638133393" << 1;
    QTest::newRow("twelve zeros end in 0") << "000000000000" << 0;
    // The sum is 5 + 3 * 5 = 20. Ten less its last digit would be 10, which is no digit, so the
    // result has to wrap to 0.
    QTest::newRow("a sum that is already a multiple of ten ends in 0") << "000000000055" << 0;
}

void TestCodeMatrix::eanCheckDigit()
{
    QFETCH(QString, twelve);
    QFETCH(int, check);
    QCOMPARE(Ean13CheckDigit(twelve), check);
}

void TestCodeMatrix::eanModules_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("rightDigits");
    QTest::newRow("thirteen digits with the right check digit") << "5901234123457"
                                                                << "123457";
    QTest::newRow("twelve digits: the check digit is worked out") << "590123412345"
                                                                  << "123457";
    QTest::newRow("an ISBN of twelve digits gets its 7") << "978030640615"
                                                         << "406157";
}

// Compares the three guards and the right half with the published patterns. The left half, columns
// 3 to 44, is not compared, since its patterns also depend on the first digit.
void TestCodeMatrix::eanModules()
{
    QFETCH(QString, value);
    // The last six of the thirteen digits, check digit included. Where the value has only twelve,
    // this proves that the digit worked out is also drawn.
    QFETCH(QString, rightDigits);
    const CodeMatrix matrix = EncodeEan13(value);
    // 3 for the left guard, 42 for six digits of 7 modules, 5 for the middle guard, 42 again and 3
    // for the right guard make 95. The offsets 45, 50 and 92 below follow from this.
    QCOMPARE(matrix.columns, 95);
    QCOMPARE(matrix.rows, 1);
    QCOMPARE(rowBits(matrix, 0, 0, 3), QString("101"));
    QCOMPARE(rowBits(matrix, 0, 45, 5), QString("01010"));
    QCOMPARE(rowBits(matrix, 0, 92, 3), QString("101"));
    QString right;
    // Each character is used as an index into the ten patterns, so the column may hold only the
    // ASCII digits 0 to 9. Six of them give the 42 modules compared below.
    for (const QChar d : rightDigits)
        right += QLatin1String(EanRight[d.unicode() - u'0']);
    QCOMPARE(rowBits(matrix, 0, 50, 42), right);
}

// The detail is what the message to the user can name: the right check digit or the character that
// cannot be coded. It is empty where the reason says enough.
void TestCodeMatrix::valuesThatCannotBeCoded_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<CodeRefusal::Reason>("reason");
    QTest::addColumn<QString>("detail");
    QTest::newRow("an EAN with a wrong check digit names the right one")
        << "ean13"
        << "5901234123450" << CodeRefusal::Reason::WrongCheckDigit << "7";
    // Thirteen characters long, so the length is right and only the letters can be the cause.
    QTest::newRow("letters in an EAN")
        << "ean13"
        << "59012341234AB" << CodeRefusal::Reason::NotEanDigits << "";
    QTest::newRow("an EAN of eleven digits")
        << "ean13"
        << "59012341234" << CodeRefusal::Reason::NotEanDigits << "";
    // Unicode counts these characters as decimal digits too, and as such they would form a valid
    // number with the right check digit. A test with QChar::isDigit() would let them through; only
    // 0 to 9 in ASCII may pass.
    QTest::newRow("full-width digits are no EAN digits")
        << "ean13" << QString::fromUtf8("５９０１２３４１２３４５７")
        << CodeRefusal::Reason::NotEanDigits << "";
    QTest::newRow("Chinese in a Code 128 names the character")
        << "code128" << QString::fromUtf8("A张") << CodeRefusal::Reason::NotLatin
        << QString::fromUtf8("张");
    QTest::newRow("an empty Code 128") << "code128"
                                       << "" << CodeRefusal::Reason::Empty << "";
    // Lower-case letters need QR's byte mode, one byte each, and the largest symbol holds 1,273
    // bytes at level H.
    QTest::newRow("1,300 letters are more than a QR code holds at level H")
        << "qrH" << QString(1300, u'a') << CodeRefusal::Reason::TooLong << "";
}

void TestCodeMatrix::valuesThatCannotBeCoded()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(CodeRefusal::Reason, reason);
    QFETCH(QString, detail);
    try {
        if (kind == "ean13")
            EncodeEan13(value);
        else if (kind == "code128")
            EncodeCode128(value);
        else
            EncodeQr(value, QrLevel::H);
        // Reached only if the encoder accepted the value. Each encoder must refuse by throwing
        // ECodeError; another exception type is not caught here and fails the test as well.
        QFAIL("coded");
    } catch (const ECodeError &e) {
        QCOMPARE(e.refusal().reason, reason);
        QCOMPARE(e.refusal().detail, detail);
    }
}

void TestCodeMatrix::code128Modules()
{
    // Start B, three characters, the check character, the stop: 11 modules
    // each and 13 for the stop.
    const CodeMatrix matrix = EncodeCode128("ABC");
    // The start, A, B, C and the check character take 5 * 11 = 55 modules, so the stop begins at
    // column 55. The columns between start and stop are covered by the width only.
    QCOMPARE(matrix.columns, 5 * 11 + 13);
    QCOMPARE(rowBits(matrix, 0, 0, 11), QString("11010010000"));
    QCOMPARE(rowBits(matrix, 0, 55, 13), QString("1100011101011"));
}

// Each pair of rows sits on either side of a capacity limit, so an encoder that picks a version
// too large fails as surely as one that overfills a version.
void TestCodeMatrix::qrSizeAndFinders_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QrLevel>("level");
    QTest::addColumn<int>("version");
    // Capacities as the QR tables give them: version 1 holds 17 bytes at L
    // and 17 digits at H; one more needs version 2.
    QTest::newRow("a student number in the smallest code at M") << "2026000123" << QrLevel::M << 1;
    QTest::newRow("seventeen digits still fit version 1 at H")
        << QString(17, u'7') << QrLevel::H << 1;
    QTest::newRow("eighteen digits need version 2 at H") << QString(18, u'7') << QrLevel::H << 2;
    QTest::newRow("seventeen lower-case letters fit version 1 at L")
        << QString(17, u'x') << QrLevel::L << 1;
    QTest::newRow("eighteen lower-case letters need version 2 at L")
        << QString(18, u'x') << QrLevel::L << 2;
}

void TestCodeMatrix::qrSizeAndFinders()
{
    QFETCH(QString, value);
    QFETCH(QrLevel, level);
    QFETCH(int, version);
    const CodeMatrix matrix = EncodeQr(value, level);
    // Version 1 has 21 modules a side, and each further version adds four, so version 2 has 25.
    QCOMPARE(matrix.columns, 17 + 4 * version);
    QCOMPARE(matrix.rows, matrix.columns);
    // The three finder patterns: a dark ring, a light ring, a dark 3 x 3 core.
    const QStringList finder = {"1111111", "1000001", "1011101", "1011101",
                                "1011101", "1000001", "1111111"};
    // A finder is 7 modules wide, so in a 21-module code the far ones start at 14. The fourth
    // corner, bottom right, has none and is not looked at.
    const int far = matrix.columns - 7;
    for (const auto &[x0, y0] : {std::pair{0, 0}, std::pair{far, 0}, std::pair{0, far}})
        for (int y = 0; y < 7; ++y)
            QCOMPARE(rowBits(matrix, y0 + y, x0, 7), finder.at(y));
}

void TestCodeMatrix::modulesOnWholeDots_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<bool>("square");
    QTest::addColumn<int>("module");
    QTest::addColumn<QRect>("symbol");
    // 472 / 21 is 22 whole dots, and 21 * 22 = 462 leaves 10 dots, 5 on each side.
    QTest::newRow("a 21-module QR code in 20 mm at 600 dpi: 22 dots each, centred")
        << 21 << 21 << QRect(100, 200, 472, 472) << true << 22 << QRect(105, 205, 462, 462);
    // 400 / 21 gives 19 dots and a symbol of 399. Of the 201 dots spare across, 100 go to the
    // left, and the single spare dot in height rounds down to no shift.
    QTest::newRow("a box wider than tall: the height decides, centred across")
        << 21 << 21 << QRect(0, 0, 600, 400) << true << 19 << QRect(100, 0, 399, 399);
    // With square false only the width sets the module: 1000 / 95 is 10, and half of the 50 spare
    // dots moves the bars from 50 to 75. The one row is stretched to the full 300 dots instead of
    // being 10 high.
    QTest::newRow("an EAN's 95 modules in 1000 dots: 10 each, bars the box's height")
        << 95 << 1 << QRect(50, 60, 1000, 300) << false << 10 << QRect(75, 60, 950, 300);
    // 24 / 25 is less than one whole dot. A module of 0 with an empty rectangle is how the
    // placement says that the symbol does not fit.
    QTest::newRow("a box of fewer dots than modules gives none")
        << 25 << 25 << QRect(0, 0, 24, 100) << true << 0 << QRect();
}

void TestCodeMatrix::modulesOnWholeDots()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QRect, box);
    QFETCH(bool, square);
    QFETCH(int, module);
    QFETCH(QRect, symbol);
    CodeMatrix matrix;
    matrix.columns = columns;
    matrix.rows = rows;
    // Keeps the matrix consistent, with one entry for each module, although the expected placement
    // follows from the counts and the box alone.
    matrix.dark.assign(size_t(columns * rows), true);
    const ModulePlacement placed = PlaceModules(matrix, box, square);
    QCOMPARE(placed.module, module);
    QCOMPARE(placed.symbol, symbol);
}

void TestCodeMatrix::darkModulesAsRectangles()
{
    // Runs of dark modules in a row are one rectangle; every edge lies on a
    // whole dot, module by module from the symbol's corner.
    const CodeMatrix matrix = matrixOf({"1101", "0111"});
    ModulePlacement placed;
    // The symbol's size must agree with the module: four columns of 3 dots are 12, two rows are 6.
    placed.module = 3;
    placed.symbol = QRect(10, 20, 12, 6);
    const QList<QRect> rects = ModuleRects(matrix, placed);
    // In the first row columns 0 and 1 make one rectangle 6 wide, and column 3 starts at 10 + 3 *
    // 3 = 19. Column 1 is dark in both rows, yet rows are not joined. The order counts too: row by
    // row, from left to right.
    QCOMPARE(rects, (QList<QRect>{QRect(10, 20, 6, 3), QRect(19, 20, 3, 3), QRect(13, 23, 9, 3)}));
}

// Encoding and placing are plain arithmetic, so no GUI application and no display are needed.
QTEST_GUILESS_MAIN(TestCodeMatrix)
#include "test_codematrix.moc"
