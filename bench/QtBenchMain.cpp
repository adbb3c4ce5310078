// The main of the in-process benchmarks that need a Qt application: painting
// into images and printing into PDF files need no display, so the offscreen
// platform stands in unless one is chosen. A main window saves its layout when
// it goes, so the settings go to a directory of their own.
#include "Application.h"
#include "FaceNames.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    Application app(argc, argv);
    FaceNames::install();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
