#include "JpegImage.h"

#include "DynamicLibrary.h"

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

// libjpeg, opened at the first picture rather than linked: the pictures are
// the About dialog's, seldom shown, and linking the library cost every start
// its loading and ~90 KiB resident.
class JpegLibrary
{
public:
    decltype(&::jpeg_std_error) std_error;
    decltype(&::jpeg_CreateDecompress) CreateDecompress;
    decltype(&::jpeg_mem_src) mem_src;
    decltype(&::jpeg_read_header) read_header;
    decltype(&::jpeg_calc_output_dimensions) calc_output_dimensions;
    decltype(&::jpeg_start_decompress) start_decompress;
    decltype(&::jpeg_read_scanlines) read_scanlines;
    decltype(&::jpeg_finish_decompress) finish_decompress;
    decltype(&::jpeg_destroy_decompress) destroy_decompress;

    JpegLibrary()
    {
#ifdef VELMORA_UNDO_LATE_JPEG
        std_error = &::jpeg_std_error;
        CreateDecompress = &::jpeg_CreateDecompress;
        mem_src = &::jpeg_mem_src;
        read_header = &::jpeg_read_header;
        calc_output_dimensions = &::jpeg_calc_output_dimensions;
        start_decompress = &::jpeg_start_decompress;
        read_scanlines = &::jpeg_read_scanlines;
        finish_decompress = &::jpeg_finish_decompress;
        destroy_decompress = &::jpeg_destroy_decompress;
#else
        m_library.resolve(std_error, "jpeg_std_error");
        m_library.resolve(CreateDecompress, "jpeg_CreateDecompress");
        m_library.resolve(mem_src, "jpeg_mem_src");
        m_library.resolve(read_header, "jpeg_read_header");
        m_library.resolve(calc_output_dimensions, "jpeg_calc_output_dimensions");
        m_library.resolve(start_decompress, "jpeg_start_decompress");
        m_library.resolve(read_scanlines, "jpeg_read_scanlines");
        m_library.resolve(finish_decompress, "jpeg_finish_decompress");
        m_library.resolve(destroy_decompress, "jpeg_destroy_decompress");
#endif
    }

#ifndef VELMORA_UNDO_LATE_JPEG
private:
    // The library the headers describe.
    DynamicLibrary m_library{"libjpeg.so.62", QStringLiteral("JPEG pictures cannot be read")};
#endif
};

// Left unmade by a failed opening, so that the next picture tries again.
const JpegLibrary &jpeg()
{
    static const JpegLibrary library;
    return library;
}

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
    const JpegLibrary &lib = jpeg();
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

    d->lib.CreateDecompress(&d->cinfo, JPEG_LIB_VERSION, sizeof d->cinfo);
    d->lib.mem_src(&d->cinfo, reinterpret_cast<const unsigned char *>(d->stream->constData()),
                   static_cast<unsigned long>(d->stream->size()));
    d->lib.read_header(&d->cinfo, TRUE);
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
    d->lib.calc_output_dimensions(&d->cinfo);
    if (quint64(d->cinfo.output_width) * d->cinfo.output_height * 3 > MaxPictureBytes) {
        d->cinfo.err->msg_code = JERR_IMAGE_TOO_BIG;
        (*d->cinfo.err->error_exit)(reinterpret_cast<j_common_ptr>(&d->cinfo));
    }
    d->lib.start_decompress(&d->cinfo);
    d->image = QImage(static_cast<int>(d->cinfo.output_width),
                      static_cast<int>(d->cinfo.output_height), QImage::Format_RGB888);
    if (d->image.isNull() || d->cinfo.output_components != 3) {
        d->cinfo.err->msg_code = JERR_OUT_OF_MEMORY;
        (*d->cinfo.err->error_exit)(reinterpret_cast<j_common_ptr>(&d->cinfo));
    }
    while (d->cinfo.output_scanline < d->cinfo.output_height) {
        JSAMPROW row = d->image.scanLine(static_cast<int>(d->cinfo.output_scanline));
        d->lib.read_scanlines(&d->cinfo, &row, 1);
    }
    d->lib.finish_decompress(&d->cinfo);
    return 0;
}

void decodeInto(Decoder &d, const QByteArray &stream, bool wantPixels)
{
    d.cinfo.err = d.lib.std_error(&d.err.pub);
    d.err.pub.error_exit = errorExit;
    d.err.pub.output_message = outputMessage;
    d.stream = &stream;
    d.wantPixels = wantPixels;
    const int code = run(&d);
    d.lib.destroy_decompress(&d.cinfo);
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
