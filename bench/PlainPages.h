#pragma once

// What the plain QPrinter + QPainter floors share: millimetres to the
// printer's dots, an offscreen platform unless one is named, and one PDF page
// a row of a CSV file. They draw nothing velmora-batch would not, so that
// their figures stay a floor to measure it against.
#include <QGuiApplication>
#include <QIODevice>
#include <QPainter>
#include <QPrinter>
#include <QStringList>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <utility>

namespace PlainPages {

inline int toDevice(double mm, int dpi)
{
    return int(std::lround(mm * dpi / 25.4));
}

// Before the application: these programs need no display.
inline void offscreenUnlessNamed()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A page drawn by page for each row after the header that has columns
// fields, a row split at every comma; the painter is on printer, and ended
// here. False when a page cannot be drawn or the document not ended.
inline bool drawRows(QIODevice &data, QPrinter &printer, QPainter &painter, qsizetype columns,
                     const std::function<bool(const QStringList &fields)> &page)
{
    QTextStream in(&data);
    in.readLine(); // the header
    bool first = true;
    QString row;
    while (in.readLineInto(&row)) {
        const QStringList fields = row.split(QLatin1Char(','));
        if (fields.size() != columns)
            continue;
        if (!std::exchange(first, false))
            printer.newPage();
        if (!page(fields))
            return false;
    }
    return painter.end();
}

} // namespace PlainPages
