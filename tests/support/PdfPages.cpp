/*
 * Reads PDF files by running poppler's pdftotext and pdftoppm as child processes. Words come back
 * as XML on standard output and are parsed into pages; pictures go through a PNG file, which
 * renderPdfPage() keeps in a temporary directory just long enough to load. Failures show as an
 * empty list, a null image or false, with no reason given.
 */
#include "PdfPages.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace TestSupport {

namespace {

QByteArray runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started also makes waitForFinished() return false, so a missing
    // tool looks the same as one that failed or took over a minute.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace

QList<PdfPage> pdfWords(const QString &path)
{
    // The last argument, a dash, sends the result to standard output instead of a file.
    const QByteArray xml =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    QList<PdfPage> pages;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == QLatin1String("page")) {
            // Pages are added in document order, and each word goes to the last one added. A word
            // before the first page is passed over.
            pages.append({QSizeF(a.value("width").toDouble(), a.value("height").toDouble()), {}});
        } else if (reader.name() == QLatin1String("word") && !pages.isEmpty()) {
            const QPointF topLeft(a.value("xMin").toDouble(), a.value("yMin").toDouble());
            const QPointF bottomRight(a.value("xMax").toDouble(), a.value("yMax").toDouble());
            // readElementText() moves the reader on to the word's end tag, so the corners are
            // worked out before it.
            pages.last().words.append({reader.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    // Empty output from a failed tool ends here too, as XML that stops too early. An error part of
    // the way through drops the pages already read, so a caller never gets a partial list.
    if (reader.hasError())
        return {};
    return pages;
}

QImage renderPdfPage(const QString &path, int dpi, const QRect &crop, bool antialias)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString png = dir.filePath(QStringLiteral("page.png"));
    if (!renderPdfPageTo(path, 1, dpi, png, crop, antialias))
        return {};
    // The picture is in memory before dir goes out of scope and deletes the file. One that cannot
    // be loaded stays null through the conversion.
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

bool renderPdfPageTo(const QString &path, int page, int dpi, const QString &png, const QRect &crop,
                     bool antialias)
{
    // The same first and last page picks out one page, and -singlefile keeps the page number out
    // of the file name.
    QStringList arguments{QStringLiteral("-r"),          QString::number(dpi),
                          QStringLiteral("-f"),          QString::number(page),
                          QStringLiteral("-l"),          QString::number(page),
                          QStringLiteral("-singlefile"), QStringLiteral("-png")};
    // The default QRect is not valid, which leaves the whole page to be rendered.
    if (crop.isValid())
        arguments << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y")
                  << QString::number(crop.y()) << QStringLiteral("-W")
                  << QString::number(crop.width()) << QStringLiteral("-H")
                  << QString::number(crop.height());
    if (!antialias)
        arguments << QStringLiteral("-aa") << QStringLiteral("no") << QStringLiteral("-aaVector")
                  << QStringLiteral("no");
    // pdftoppm adds the ending to the name it is given.
    if (!png.endsWith(QLatin1String(".png")))
        return false;
    QProcess render;
    // The name page.png is passed as page, and the tool writes page.png again.
    render.start(QStringLiteral("pdftoppm"), arguments << path << png.chopped(4));
    // A whole sheet at 600 dpi takes a while on a loaded machine.
    return render.waitForFinished(120000) && render.exitStatus() == QProcess::NormalExit &&
           render.exitCode() == 0;
}

} // namespace TestSupport
