// The JPEG decoder on any stream: a picture or an EJPEG, never a crash, and a
// picture always has the size the header gives.
#include "FuzzCheck.h"
#include "JpegImage.h"

#include <QByteArray>
#include <QImage>
#include <QtGlobal>
#include <cstdint>

namespace {

// The library's warnings about corrupt data come for nearly every input; they
// are not what is checked here and would only fill the log.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &)
{}

void checkError(const EJPEG &e)
{
    FUZZ_CHECK(e.messageCode() > 0, e.message());
    FUZZ_CHECK(e.message() == QStringLiteral("JPEG error #%1").arg(e.messageCode()), e.message());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const auto previous = qInstallMessageHandler(dropMessage);
    (void)previous;
    const QByteArray stream(reinterpret_cast<const char *>(data), qsizetype(size));

    QImage image;
    try {
        image = JpegImage::decode(stream);
    } catch (const EJPEG &e) {
        checkError(e);
        return 0;
    }
    FUZZ_CHECK(!image.isNull(), QStringLiteral("no picture and no error"));
    FUZZ_CHECK(image.format() == QImage::Format_RGB888, QString::number(image.format()));

    // What decoded has a header, and the header agrees with the picture.
    QSize header;
    try {
        header = JpegImage::readSize(stream);
    } catch (const EJPEG &e) {
        FUZZ_CHECK(false, QStringLiteral("decoded, but the header read failed: ") + e.message());
    }
    FUZZ_CHECK(header == image.size(), QStringLiteral("header %1x%2, picture %3x%4")
                                           .arg(header.width())
                                           .arg(header.height())
                                           .arg(image.width())
                                           .arg(image.height()));

    // The picture class the dialogs use gives the same.
    const JpegImage picture(stream);
    FUZZ_CHECK(picture.size() == header, QStringLiteral("JpegImage::size"));
    FUZZ_CHECK(picture.image() == image, QStringLiteral("JpegImage::image"));
    return 0;
}
