#pragma once

#include "JpegImage.h"

#include <QWidget>

// A picture control for a JPEG stream. It takes the picture's size when the
// picture is set and decodes it the first time it is drawn.
class JpegPicture : public QWidget
{
    Q_OBJECT
public:
    explicit JpegPicture(QWidget *parent = nullptr);

    // Throws EJPEG when the stream has no readable header.
    void setPicture(const JpegImage &picture);
    const JpegImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    JpegImage m_picture;
};
