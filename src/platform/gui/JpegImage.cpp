#include "JpegImage.h"

#include <QString>
#include <QtGlobal>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <jerror.h>

EJPEG::EJPEG(int messageCode)
    : Exception(QStringLiteral("JPEG error #%1").arg(messageCode)), m_code(messageCode)
{}

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return.
// Ours jumps back to the frame that started the library call; that frame then
// cleans up and throws, so no C++ exception ever crosses libjpeg's C frames.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

extern "C" void errorExit(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    std::longjmp(err->jump, 1);
}

extern "C" void outputMessage(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    qWarning("JPEG: %s", text);
}

// The largest picture decoded, in bytes of 24-bit pixels: Qt's own limit for
// the images it reads, far above anything the program shows.
constexpr quint64 MaxPictureBytes = 256u * 1024 * 1024;

// Everything the decoding frames share lives here, outside the frame that
// calls setjmp, so nothing there is left half-changed by a jump.
struct Decoder
{
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    const QByteArray *stream = nullptr;
    bool wantPixels = false;
    QSize size;
    QImage image;
};

// Plain C-style code between setjmp and the library: no objects with
// destructors live in this frame. Returns 0, or the fatal message code.
int run(Decoder *d)
{
    if (setjmp(d->err.jump))
        return d->err.pub.msg_code;

    jpeg_CreateDecompress(&d->cinfo, JPEG_LIB_VERSION, sizeof d->cinfo);
    jpeg_mem_src(&d->cinfo, reinterpret_cast<const unsigned char *>(d->stream->constData()),
                 static_cast<unsigned long>(d->stream->size()));
    jpeg_read_header(&d->cinfo, TRUE);
    d->size =
        QSize(static_cast<int>(d->cinfo.image_width), static_cast<int>(d->cinfo.image_height));
    if (!d->wantPixels)
        return 0;

    d->cinfo.out_color_space = JCS_RGB;
    d->cinfo.scale_num = 1;
    d->cinfo.scale_denom = 1;
    // A header may claim up to 65500 x 65500 pixels on a few hundred bytes;
    // refuse before anything that size is allocated, here or in the library.
    d->cinfo.mem->max_memory_to_use = MaxPictureBytes;
    jpeg_calc_output_dimensions(&d->cinfo);
    if (quint64(d->cinfo.output_width) * d->cinfo.output_height * 3 > MaxPictureBytes) {
        d->cinfo.err->msg_code = JERR_IMAGE_TOO_BIG;
        (*d->cinfo.err->error_exit)(reinterpret_cast<j_common_ptr>(&d->cinfo));
    }
    jpeg_start_decompress(&d->cinfo);
    d->image = QImage(static_cast<int>(d->cinfo.output_width),
                      static_cast<int>(d->cinfo.output_height), QImage::Format_RGB888);
    if (d->image.isNull() || d->cinfo.output_components != 3) {
        d->cinfo.err->msg_code = JERR_OUT_OF_MEMORY;
        (*d->cinfo.err->error_exit)(reinterpret_cast<j_common_ptr>(&d->cinfo));
    }
    while (d->cinfo.output_scanline < d->cinfo.output_height) {
        JSAMPROW row = d->image.scanLine(static_cast<int>(d->cinfo.output_scanline));
        jpeg_read_scanlines(&d->cinfo, &row, 1);
    }
    jpeg_finish_decompress(&d->cinfo);
    return 0;
}

void decodeInto(Decoder &d, const QByteArray &stream, bool wantPixels)
{
    d.cinfo.err = jpeg_std_error(&d.err.pub);
    d.err.pub.error_exit = errorExit;
    d.err.pub.output_message = outputMessage;
    d.stream = &stream;
    d.wantPixels = wantPixels;
    const int code = run(&d);
    jpeg_destroy_decompress(&d.cinfo);
    if (code != 0)
        throw EJPEG(code);
}

} // namespace

JpegImage::JpegImage(QByteArray stream) : m_stream(std::move(stream))
{}

QSize JpegImage::size() const
{
    if (!m_size.isValid())
        m_size = m_image.isNull() ? readSize(m_stream) : m_image.size();
    return m_size;
}

const QImage &JpegImage::image() const
{
    if (m_image.isNull()) {
        m_image = decode(m_stream);
        m_size = m_image.size();
    }
    return m_image;
}

QImage JpegImage::decode(const QByteArray &stream)
{
    Decoder d;
    decodeInto(d, stream, true);
    return d.image;
}

QSize JpegImage::readSize(const QByteArray &stream)
{
    Decoder d;
    decodeInto(d, stream, false);
    return d.size;
}
