#include "RecordSource.h"

#include "Exception.h"

std::unique_ptr<RecordSource> openRecordSource(const QString &fileName, const RecordSourceOptions &)
{
    throw Exception(QStringLiteral("%1: no reader for this kind of file").arg(fileName));
}
