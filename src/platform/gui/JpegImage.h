#pragma once

#include "Exception.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// A fatal error of the JPEG library: "JPEG error #<the library's message code>".
class EJPEG : public Exception
{
public:
    explicit EJPEG(int messageCode);

    int messageCode() const noexcept { return m_code; }

private:
    int m_code;
};

// A picture held as its JPEG stream. The size comes from the stream's header;
// the pixels are decoded, at full scale into 24-bit colour, the first time
// they are asked for and kept from then on.
class JpegImage
{
public:
    JpegImage() = default;
    explicit JpegImage(QByteArray stream);

    const QByteArray &stream() const { return m_stream; }

    // Reads only the header. Throws EJPEG when the stream has none.
    QSize size() const;
    // Decodes on the first call. Throws EJPEG on a fatal error; a stream that
    // ends early only draws a warning, and the missing part comes out grey.
    const QImage &image() const;
    bool isDecoded() const { return !m_image.isNull(); }

    // The whole stream to a Format_RGB888 image, throwing EJPEG on a fatal error.
    static QImage decode(const QByteArray &stream);
    static QSize readSize(const QByteArray &stream);

private:
    QByteArray m_stream;
    mutable QSize m_size;
    mutable QImage m_image;
};
