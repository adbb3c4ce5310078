#include "DataSource.h"

#include "CommandSupport.h"

#include <QCoreApplication>

std::unique_ptr<RecordSource> openData(const QString &fileName, const RecordSourceOptions &options)
{
    try {
        return openRecordSource(fileName, options);
    } catch (const ETitleRow &e) {
        //: %1 the reader's message, which ends naming the row of the field names
        throw EBadInput(QCoreApplication::translate(
                            "Batch", "%1; give --header-row %2 to read the field names from there")
                            .arg(e.message())
                            .arg(e.headerRow()));
    }
}
