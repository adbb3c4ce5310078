/*
 * Hands out empty records until the given count is reached.
 */
#include "CountedSource.h"

bool CountedSource::next(MergeRecord &record)
{
    if (m_read >= m_count)
        return false;
    ++m_read;
    record.clear();
    return true;
}
