#include "PrintSupport.h"

#include "Exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <dlfcn.h>

namespace PrintSupport {

namespace {

QString &chosenModuleFile()
{
    static QString file;
    return file;
}

const Module &module()
{
    // Left unset by a failed load, so that the next use tries again.
    static const Module &loaded = load(moduleFile());
    return loaded;
}

QString notAvailable(const QString &reason)
{
    return QStringLiteral("The printing system is not available: %1").arg(reason);
}

} // namespace

QString moduleFile()
{
    const QString &chosen = chosenModuleFile();
    // The program's own folder, links resolved: never the working directory
    // or a library search path, so nothing outside the installation decides
    // what code runs.
    return chosen.isEmpty() ? QCoreApplication::applicationDirPath() +
                                  QStringLiteral("/libvelmora_printsupport.so")
                            : chosen;
}

void setModuleFile(const QString &fileName)
{
    chosenModuleFile() = fileName;
}

const Module &load(const QString &fileName)
{
    // Never closed: the printer and Qt's print support live until the exit.
    void *handle = ::dlopen(QFile::encodeName(fileName).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw Exception(notAvailable(QString::fromLocal8Bit(::dlerror())));
    auto *entry = reinterpret_cast<ModuleEntryFunction *>(::dlsym(handle, ModuleEntry));
    if (!entry)
        throw Exception(notAvailable(
            QStringLiteral("%1 has no %2").arg(fileName, QLatin1StringView(ModuleEntry))));
    return *entry();
}

PrinterDevice &printer()
{
    return module().printer();
}

QPrinter &qprinter()
{
    return module().qprinter();
}

void setup(QWidget *parent)
{
    module().setup(parent);
}

QString outputFile()
{
    return module().outputFile();
}

QString queueName()
{
    return module().queueName();
}

void recordJobs()
{
    module().recordJobs();
}

QList<PrintJob> jobs()
{
    return module().jobs();
}

QList<PrintJob> jobStates(const QList<PrintJob> &jobs)
{
    return module().jobStates(jobs);
}

} // namespace PrintSupport
