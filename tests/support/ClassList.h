#pragma once

#include "Gbk.h"
#include "TestSupport.h"

namespace TestSupport {

// A layout whose line 2 takes its X from the data, and a class list of four
// in which 李四's X is no number and 赵六's no whole millimetre: the check's
// tests of the session and of the window open the same file.
inline QString writeClassList(const ConfigHome &config)
{
    writeFile(config.filePath(QStringLiteral("velmini")),
              "[config]\nline01=0\nline02=1\nx02={x}\ny02=60\nw02=" +
                  Gbk::encode(QStringLiteral("{姓名}")) + "\n");
    const QString file = config.filePath(QStringLiteral("名单.csv"));
    writeFile(file, QStringLiteral("姓名,x\n张三,50\n李四,abc\n王五,60\n赵六,12.5\n").toUtf8());
    return file;
}

} // namespace TestSupport
