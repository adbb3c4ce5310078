#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Strings kept end to end in one block, with where each one ends: a
// workbook's table of a million short strings costs a few bytes each beyond
// its text, where a list of strings would cost a block of its own each.
class StringBlock
{
public:
    qsizetype size() const { return m_ends.size(); }
    // The characters of all the strings together.
    qsizetype textSize() const { return m_text.size(); }
    void append(const QString &text)
    {
        m_text += text;
        m_ends.append(quint32(m_text.size()));
    }
    // Once the last string is in: the block's spare room given back.
    void squeeze()
    {
        m_text.squeeze();
        m_ends.squeeze();
    }
    QString at(qsizetype i) const
    {
        const quint32 start = i == 0 ? 0 : m_ends[i - 1];
        return m_text.mid(start, m_ends[i] - start);
    }

private:
    QString m_text;
    QList<quint32> m_ends;
};
