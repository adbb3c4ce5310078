/*
 * Keeps one JPEG and paints it unscaled from the widget's top-left corner.
 */
#include "JpegPicture.h"

#include <QPaintEvent>
#include <QPainter>

JpegPicture::JpegPicture(QWidget *parent) : QWidget(parent)
{}

void JpegPicture::setPicture(const JpegImage &picture)
{
    m_picture = picture;
    resize(m_picture.size());
    // An equal size makes resize() repaint nothing, so the new picture needs this.
    update();
}

void JpegPicture::paintEvent(QPaintEvent *)
{
    if (m_picture.stream().isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture.image());
}
