// A database table of many rows read to its end as a merge job reads it, one
// record at a time, with the process's peak memory: the reader holds only the
// current row, so the peak stays flat whatever the row count.
//   sql_rows make FILE ROWS   writes a SQLite table 名单 of ROWS rows into FILE
//   sql_rows read SOURCE [TABLE]  reads a database file or URL (its table
//                             TABLE, or its only one) to its end and prints
//                             "records=N ms=T rows_per_s=R peak_rss_kib=K"
// Make and read are separate runs so the writer's memory is not in the peak.
#include "Exception.h"
#include "RecordSource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <sys/resource.h>

namespace {

int make(const QString &file, qint64 rows)
{
    QFile::remove(file);
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        db.setDatabaseName(file);
        if (!db.open()) {
            std::fprintf(stderr, "sql_rows: %s\n", qUtf8Printable(db.lastError().text()));
            return 1;
        }
        QSqlQuery query(db);
        query.exec(QStringLiteral("CREATE TABLE 名单 (姓名 TEXT, 班级 INTEGER, 生日 DATE, "
                                  "分数 REAL, 奖项 TEXT)"));
        db.transaction();
        query.prepare(QStringLiteral("INSERT INTO 名单 VALUES (?, ?, ?, ?, ?)"));
        for (qint64 i = 0; i < rows; ++i) {
            query.bindValue(0, QStringLiteral("学生%1").arg(i));
            query.bindValue(1, i % 40 + 1);
            query.bindValue(2, QDate(2010, 1, 1).addDays(i % 3650).toString(Qt::ISODate));
            query.bindValue(3, (i % 1000) / 10.0);
            query.bindValue(4, i % 7 ? QVariant(QStringLiteral("三好学生")) : QVariant());
            if (!query.exec()) {
                std::fprintf(stderr, "sql_rows: %s\n", qUtf8Printable(query.lastError().text()));
                return 1;
            }
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
    return 0;
}

int read(const QString &file, const QString &table)
{
    try {
        QElapsedTimer clock;
        clock.start();
        RecordSourceOptions options;
        options.table = table;
        const std::unique_ptr<RecordSource> source = openRecordSource(file, options);
        MergeRecord record;
        qint64 records = 0;
        while (source->next(record))
            ++records;
        const double ms = clock.nsecsElapsed() / 1e6;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("records=%lld ms=%.1f rows_per_s=%.0f peak_rss_kib=%ld\n",
                    static_cast<long long>(records), ms, records / (ms / 1000), usage.ru_maxrss);
    } catch (const Exception &e) {
        std::fprintf(stderr, "sql_rows: %s\n", qUtf8Printable(e.message()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("make"))
        return make(args[2], args[3].toLongLong());
    if ((args.size() == 3 || args.size() == 4) && args[1] == QLatin1String("read"))
        return read(args[2], args.value(3));
    std::fprintf(stderr, "usage: sql_rows make FILE ROWS | sql_rows read SOURCE [TABLE]\n");
    return 1;
}
