/*
 * Shows the row that names the fields and passes on the user's choice of another. The constructor
 * wires the box to rowChosen, while showPlace and reset write the box with its signals blocked, so
 * that what the program sets is not announced as a choice.
 */
#include "HeaderRowBar.h"

#include "Named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

HeaderRowBar::HeaderRowBar(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_note = named(new QLabel(this), QStringLiteral("titleRowLabel"));
    m_note->hide();
    row->addWidget(m_note);
    row->addSpacing(12);
    auto *caption = new QLabel(tr("&Header row:"), this);
    row->addWidget(caption);
    m_row = named(new QSpinBox(this), QStringLiteral("headerRowBox"));
    // Rows of a sheet; a text file has no more that anyone would skip.
    m_row->setRange(1, 1048576);
    m_row->setToolTip(tr("The row that names the fields; the rows above it are no records. "
                         "Changing it reads the data again."));
    // One read for the number typed, not one for each of its figures.
    m_row->setKeyboardTracking(false);
    caption->setBuddy(m_row);
    row->addWidget(m_row);
    connect(m_row, &QSpinBox::valueChanged, this, [this](int value) { emit rowChosen(value); });
    // Needs both m_note and m_row, so it comes after they are made; the box starts at row 1,
    // disabled.
    reset(false);
}

void HeaderRowBar::showPlace(qint64 headerRow, qint64 titleRow)
{
    // Without this, setValue would emit valueChanged and so rowChosen.
    const QSignalBlocker quiet(m_row);
    m_row->setEnabled(true);
    m_row->setValue(int(headerRow));
    // Title row 1 with header row 2 shows the note; title row 0 hides and empties it.
    m_note->setVisible(titleRow > 0);
    m_note->setText(titleRow > 0
                        ? tr("Row %1 is a title; the header is row %2").arg(titleRow).arg(headerRow)
                        : QString());
}

void HeaderRowBar::reset(bool hasData)
{
    const QSignalBlocker quiet(m_row);
    m_row->setValue(1);
    m_row->setEnabled(hasData);
    m_note->hide();
    m_note->clear();
}
