#include "RecordWarnings.h"

#include "Exception.h"
#include "MergeBatch.h"
#include "RasterPrinter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSet>

namespace {

// The layout with every enabled line at the corner, holding a letter:
// a card that prints whatever the records hold, each line in its own face.
TCardLayout everyLineDrawn(TCardLayout layout)
{
    layout.XOffset = layout.YOffset = QStringLiteral("0");
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        TPrintLine &line = layout.line(n);
        if (!line.Enabled)
            continue;
        line.X = line.Y = QStringLiteral("0");
        line.Text = QStringLiteral("X");
    }
    return layout;
}

} // namespace

RecordWarnings::RecordWarnings(const CardMerge &merge) : m_merge(&merge)
{
    // Fonts are the GUI's: a process without one (a test of the data alone)
    // has no faces to ask about.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // The face a line asks for is resolved alike on any device; a page one
    // pixel wide is enough to ask which family draws it.
    RasterPrinter page(600, QSize(1, 1), 0);
    CardCheck check(page);
    try {
        for (const LineFinding &finding : check.check(everyLineDrawn(merge.layout())))
            if (finding.kind == LineFinding::Kind::ReplacedFace)
                m_replaced << finding;
    } catch (const Exception &) {
        // A layout the print job refuses is an error of every record,
        // which the check of each says; there is nothing to warn of.
    }
}

QStringList RecordWarnings::of(const MergeRecord &record, const TCardLayout &card) const
{
    QStringList warnings;
    for (int n = 1; n <= TCardLayout::LineCount; ++n) {
        if (!m_merge->layout().line(n).Enabled)
            continue;
        for (const QString &field : m_merge->emptyFields(n, record))
            warnings << QCoreApplication::translate("Merge", "Line %1's field {%2} is empty")
                            .arg(n)
                            .arg(field);
    }
    QSet<QString> facesSaid;
    for (LineFinding replaced : m_replaced) {
        // A line left empty draws nothing in any face.
        const QString &text = card.line(replaced.line).Text;
        if (text.isEmpty() || facesSaid.contains(replaced.face))
            continue;
        facesSaid.insert(replaced.face);
        replaced.text = text;
        warnings << FindingText(replaced);
    }
    return warnings;
}

QString RecordWarnings::joined(const QStringList &warnings)
{
    return warnings.join(QCoreApplication::translate("Merge", "; ", "between warnings"));
}
